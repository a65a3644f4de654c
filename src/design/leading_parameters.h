#pragma once
// The leading parameters the record card needs: parameter 1 a text, the record's ID, and
// parameter 2 a date, the registration date. A base without them gets two new parameters in
// front of its own, or its parameters 1 and 2 are given those types.

namespace model {
class Session;
}

namespace design {

inline constexpr const char* kIdParamName = "ID_№";
inline constexpr const char* kRegDateParamName = "дата";
inline constexpr const char* kSaveAfterAddText =
    "Сохраните изменения \n\n(при изменением настроек и установок делайте копию базы данных для отката на "
    "случай ошибок)";

// Adds "ID_№" (text) and "дата" (date) as parameters 1 and 2, every former parameter moving
// two places on with its values, and marks the base as a card base. Needs three spare
// parameter slots: without them the user is told and nothing changes. Returns whether added.
bool AddLeadingParameters(model::Session& s);

// Gives parameters 1 and 2 the types text and date, keeping their names and values, and
// marks the base as a card base.
void CorrectLeadingTypes(model::Session& s);

}  // namespace design
