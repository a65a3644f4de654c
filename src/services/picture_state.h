#pragma once
// The state the picture windows and the gallery share for the whole run: the picture the
// card's picture editor shows, the last chosen picture file, and the open gallery with its
// page, its current item and that item's text card. The windows come and go; this stays.

#include <cstdint>
#include <string>

namespace services {

struct PictureState {
  // The number the card's picture editor shows, and the strip label last clicked (0..10).
  std::int16_t PictureNumber = 0;
  std::int16_t PictureSlot = 0;
  // The picture file name built last.
  std::string CurrentPictureFile;
  // The path last chosen in a picture file dialog (the gallery's too).
  std::string ChosenPictureFile;
  // Where every picture file dialog starts; empty leaves the dialog its own folder. The
  // record archive sets it.
  std::string PictureDialogFolder;
  // Height / width of the picture last sized by the picture editor or the gallery's item
  // card (0 until then), and width / height of the item card's picture.
  float PictureAspect = 0;
  float PictureAspectWH = 0;
  // 1 while a picture window sizes an enlarged view, whose own resize then does nothing.
  std::int16_t PictureViewBusy = 0;
};

struct GalleryState {
  // The record and parameter whose gallery is open; set by the openers.
  std::int32_t GalleryRecord = 0;
  std::int32_t GalleryParameter = 0;
  // The current item (from 1; 0 until an item was shown), the page shown (thumbnail i shows
  // item GalleryPageOffset + i), and the current item's thumbnail.
  std::int16_t GalleryItem = 0;
  std::int16_t GalleryPageOffset = 0;
  std::int16_t GalleryPageSize = 0;
  std::int16_t GalleryColumns = 0;
  std::int16_t GalleryRows = 0;
  std::int16_t GalleryThumbIndex = 0;
  // Thumbnails 1..GalleryLoadFrom of the page shown already hold their pictures.
  std::int16_t GalleryLoadFrom = 0;
  // 1 while the item card runs a gallery command on its own item.
  std::int16_t GalleryFromCard = 0;
  // The menu toggles, never saved.
  std::int16_t GalleryLoadOn = 0;
  std::int16_t GalleryPasteOn = 0;
  std::int16_t GalleryDeleteOn = 0;
  std::int16_t GalleryCopyOn = 0;
  std::int16_t GalleryTextOn = 0;

  // ---- the text card of the item the item card shows ----
  std::int16_t GalleryAutoSize = 0;
  float GalleryPictureWidth = 0;
  float GalleryPictureHeight = 0;
  std::string GalleryCardText;
  std::string GalleryTextCardName;
  std::int16_t GalleryCardChanged = 0;
  // 1: the item card gives the picture GalleryPictureWidth x GalleryPictureHeight; 0: the
  // size of its default frame.
  std::int16_t GalleryStoredSize = 0;
};

}  // namespace services
