#include "services/structure_save.h"

#include "model/base_copies.h"
#include "model/base_file.h"
#include "model/base_loading.h"
#include "model/session.h"

namespace services {

void markStructureChanged(model::Session& s) { s.storage.TableStructureEdited = 1; }

bool structureChanged(const model::Session& s) { return s.storage.TableStructureEdited > 0; }

bool SaveStructureChanges(model::Session& s) {
  s.storage.LastRecordToSave = s.base.RecordCount;
  if (model::SaveDatabase(s, s.storage.paths.BasePath, 1)) {
    s.storage.TableStructureEdited = 0;
    s.dialogs().message(kSavedText);
    return true;
  }
  if (!model::readAgainIfStale(s)) s.dialogs().message(model::kBaseWriteErrorText);
  return false;
}

SaveChangesChoice OfferSaveChanges(model::Session& s, bool exiting) {
  if (!structureChanged(s) || model::numericValue(s.storage.BaseOpenForSave) < 1) return SaveChangesChoice::Kept;
  const model::Answer a = s.dialogs().message(kSaveChangesOffer, model::Buttons::YesNoCancel,
                                              "сохранение изменений настроек", model::Icon::Question);
  if (a == model::Answer::Yes) return SaveStructureChanges(s) ? SaveChangesChoice::Saved : SaveChangesChoice::Failed;
  if (a == model::Answer::Cancel && !exiting) return SaveChangesChoice::Kept;
  // Nothing of the changes reaches the file: the program ends without them, or the base is
  // read again as the file and the journal hold it.
  s.storage.TableStructureEdited = 0;
  if (!exiting) model::LoadDatabase(s);
  return SaveChangesChoice::Discarded;
}

}  // namespace services
