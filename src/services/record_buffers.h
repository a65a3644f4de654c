#pragma once
// The card's current record in three buffers: StoreBuffer as stored, DisplayBuffer split
// for display (slot 0 the shown value, slots 1.. the dated values of a dynamic parameter)
// and EditBuffer, empty until a value editor fills it.

#include "model/cell.h"

namespace model {
class Session;
}

namespace services {

// Sizes the three buffers anew for parameters 0..ParamCount and fills them from the given
// record; sets the chart range of every dynamic parameter that has a value in it. A record
// outside the value table leaves the buffers empty.
void LoadRecordBuffers(model::Session& session, int record);

// The value LoadRecordBuffers puts into slot 0 of DisplayBuffer for a parameter of a record,
// read without touching the buffers; empty outside the value table.
model::Cell RecordDisplayValue(const model::Session& session, int param, int record);

}  // namespace services
