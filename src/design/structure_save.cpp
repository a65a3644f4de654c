/*
 * Keeps the TableStructureEdited flag for structure changes and runs the full save, which clears
 * the flag once SaveDatabase has succeeded, before the user is told.
 */
#include "design/structure_save.h"

#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/session.h"

namespace design {

void markStructureChanged(model::Session& s) { s.table.TableStructureEdited = 1; }

bool structureChanged(const model::Session& s) { return s.table.TableStructureEdited > 0; }

bool SaveStructureChanges(model::Session& s) {
  // The full save takes the whole RecordCount as its limit; the password save in
  // users_and_locks.cpp takes SavedRecordCount.
  s.storage.LastRecordToSave = s.base.RecordCount;
  if (model::SaveDatabase(s, s.storage.paths.BasePath, 1)) {
    s.table.TableStructureEdited = 0;
    s.dialogs().message(kSavedText);
    return true;
  }
  if (!model::readAgainIfStale(s)) s.dialogs().message(model::kBaseWriteErrorText);
  return false;
}

bool OfferStructureSave(model::Session& s) {
  if (s.dialogs().message(kSaveChangesQuestion, model::Buttons::YesNo) != model::Answer::Yes) return false;
  return SaveStructureChanges(s);
}

}  // namespace design
