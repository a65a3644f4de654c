#pragma once
// The names of picture files: the card's numbered pictures and the table's one picture in the
// base's PIC folder, the gallery's pictures and text cards in its GAL folder. A name is built
// from the record's ID at the moment of use, made fit for a file name; a record without an
// ID has none, and no name leaves its folder.

#include <cstdint>
#include <optional>
#include <string>

#include "model/record_ids.h"

namespace model {
class Session;
}

namespace pictures {

// The texts of the picture windows.
inline constexpr const char* kPictureFilter =
    "Картинки JPG (*.jpg)|*.jpg|Картинки BMP (*.bmp)|*.bmp|Картинки GIF(*.gif)|*.gif|Все (*.*)|*.*";
inline constexpr const char* kEmptyClipboard =
    "Сделайте копию картинки в Clipboard (выделить область картинки в графич редакторе и сделать "
    "копию в карман клавишами <CTRL>+<C>";
inline constexpr const char* kNoPicture = "NO picture";
inline constexpr const char* kNoIdPicture = "Нельзя сохранить картинку без ID №";
// The refusal says how the record gets its ID.
inline const std::string kNoIdGallery = std::string("Нельзя создать галерею без ID №\n\n") + model::kWriteRecordIdText;
inline constexpr const char* kWriteFailed = "Не удалось записать файл: ";

// The record's ID (parameter 1) and name (parameter 0) as shown; empty outside the base.
std::string recordId(const model::Session& s, std::int32_t record);
std::string recordName(const model::Session& s, std::int32_t record);

// "<ID>-<param>-<number>", "<ID>-<param>", "<ID>-<param>-<item>pic" and "<ID>-<param>-<item>"
// with the ID made fit for a file name, inside the picture or gallery folder; nullopt for an
// empty ID or a name that would leave the folder.
std::optional<std::string> PictureFile(const model::Session& s, std::int32_t record, int param, int number);
std::optional<std::string> TablePictureFile(const model::Session& s, std::int32_t record, int param);
std::optional<std::string> GalleryPictureFile(const model::Session& s, std::int32_t record, int param, int item);
std::optional<std::string> GalleryTextCard(const model::Session& s, std::int32_t record, int param, int item);

}  // namespace pictures
