/*
 * Copies a video address to the clipboard, then shows a message that repeats the address and
 * explains both ways of pasting it, by Ctrl+V or by the context menu.
 */
#include "services/video_link.h"

namespace services {

void CopyVideoLink(model::Dialogs& dialogs, TextClipboard& clipboard, const std::string& address) {
  if (address.empty()) {
    dialogs.message("Для этой позиции ещё нет видео - приносим свои извинения");
    return;
  }
  clipboard.clear();
  clipboard.setText(address);
  const std::string br = "\r\r";
  dialogs.message(" Сделана копия Адреса видео в интернете " + br + address + br +
                  "вставьте адрес в строку браузера по <  Ctrl+V  >  (на клавиатуре)" + br +
                  "или МЕНЮ правой кнопки мыши < ВСТАВИТЬ >");
}

}  // namespace services
