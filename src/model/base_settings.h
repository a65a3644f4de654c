#pragma once
// The base's own settings kept in its file (base settings and options sections, the card
// settings lines, the list and document sections, the card page section's scalars). They
// hold for every workstation that opens the base. The per-parameter and per-page arrays
// of the same sections live in Base; IdColumn and RegDateColumn too.

#include <array>
#include <cstdint>
#include <string>

#include "model/arrays.h"
#include "model/cell.h"

namespace model {

// A width and height in twips.
struct TwipSize {
  std::int16_t width = 0;
  std::int16_t height = 0;
};

// A window's rectangle in twips, in the order the files keep it.
struct TwipRect {
  std::int16_t top = 0;
  std::int16_t left = 0;
  std::int16_t width = 0;
  std::int16_t height = 0;
};

struct BaseSettings {
  // ---- head line of the base settings section ----
  std::int16_t LoadTarget = 0;  // window opened after loading (menu, card, table)
  std::int16_t HideTableIcons = 0;
  std::int16_t HideExportMenu = 0;
  std::int16_t NoTimeInRegDate = 0;
  std::int16_t HideSettingsIcons = 0;

  // ---- first card settings line ----
  std::uint8_t CardLine1Kept1 = 0;  // items 1, 2, 7, 8, 9: read and written back
  std::int32_t CardLine1Kept2 = 0;
  std::int16_t EditRightsDefault = 0;  // 0 free, 1 confirm each overwrite, 2 no changes
  std::int16_t PopupColumnWidth = 0;   // twips; below 1000 read as 5700
  std::int32_t CardLine1Kept7 = 0;
  std::int16_t CardLine1Kept8 = 0;
  std::uint8_t CardLine1Kept9 = 0;

  // ---- second card settings line ----
  TwipRect CardWindowRect;
  std::int16_t ArchiveNumberColumn = 0;
  std::int16_t ChartValuesShown = 0;
  std::int16_t CardMenuWidth = 0;
  // The base password verifier in its stored form; empty = no password.
  std::string BasePasswordCode;
  std::int16_t CardBoldAll = 0;
  std::int16_t CardFontSize = 0;
  // Value label widths in percent by type: quality, number, date, any other type.
  std::array<std::int16_t, 4> TypeValueWidths{};
  std::int16_t EditorKeyMode = 0;

  // ---- third card settings line ----
  std::string RecordTextSeparator;
  std::int16_t HideForecastButton = 0;
  std::string DepartmentPrefix;
  TwipSize ListWindowSize;  // height below 1 read as 3000
  std::int16_t ViewLockColumn = 0;
  std::string RecordTextFilePath;
  float PopupFontSize = 0;  // below 4 read as 10
  std::int16_t DayCounterColumn = 0;
  std::int16_t PaymentParam = 0;
  std::string CardLine3Kept15;  // item 15: read and written back
  std::string NetworkExportFolder;
  std::int16_t CardTextBackOn = 0;
  std::int16_t DataBackOn = 0;
  std::int16_t HideSinglePageMenu = 0;
  std::int16_t PopupRowHeight = 0;  // twips; below 100 read as 240
  std::string PrintOrganisation;
  std::string PrintDepartment;
  std::int16_t AutoFillOff = 0;
  std::int16_t ResponsibleColumn = 0;
  std::int16_t ChartColourShift = 0;
  std::int16_t Signature1On = 0;
  std::int16_t Signature2On = 0;
  std::int16_t Signature1Param = 0;
  std::string Signature1Text;
  std::string Signature2Text;
  std::int16_t RecordTextDefaultWidth = 0;
  std::int16_t RecordTextDefaultHeight = 0;
  std::int16_t NoDateOnPrint = 0;
  std::int16_t Signature2Param = 0;
  float CardHeaderFontSize = 0;
  float CardHeaderTop = 0;
  std::int16_t GisExport = 0;
  // Follows GisExport when the base settings are read.
  std::int16_t NetworkExportShown = 0;

  // ---- base options section ----
  std::int16_t OptionsKept1 = 0;  // items 1 and 3: read and written back
  std::int16_t OptionsKept3 = 0;
  std::int16_t NoSaveBackup = 0;  // 1 = a full save makes no backup copy
  std::int16_t ExportFirstParam = 0;
  std::int16_t ExportLastParam = 0;     // 0 or less read as ParamCount
  std::int16_t PopupRowsPerColumn = 0;  // 0 or less read as 40
  std::int16_t PaymentTypeColumn = 0;
  std::int16_t AutoPaymentEntry = 0;
  std::int16_t PriceMode = 0;
  std::int16_t TextClearLimit = 0;  // 0 or less read as 30
  std::int16_t ShowJsonIcon = 0;
  std::int16_t ExcelAutoExportOff = 0;
  std::int16_t JsonAutoOwnFormat = 0;
  std::int16_t JsonAutoExcel = 0;
  std::int16_t AutoSeparatorOn = 0;
  std::string AutoSeparatorText;
  std::int16_t AutoSeparatorPos = 0;
  std::int16_t OwnDocAutoExportOff = 0;

  // ---- the card's colour pairs: each empty or a colour number (see card_colours.h) ----
  Cell MenuBackColour, MenuForeColour;
  Cell CardBackColour, CardForeColour;
  Cell InputBackColour, InputForeColour;
  Cell DataBackColour, DataForeColour;
  Cell MarkerBackColour, MarkerForeColour;

  // ---- appearance line of the card page section ----
  std::int16_t HideCardPicture = 0;
  std::int16_t HideMiniBackground = 0;
  std::int16_t XlsxTemplates = 0;
  std::int16_t HideCardStartHint = 0;
  std::int16_t ExcelTemplatesOn = 0;
  std::int16_t CardFrameOn = 0;
  std::int16_t MenuFrameOn = 0;
  std::int16_t CardFrameWidth = 0;
  std::int16_t MenuFrameWidth = 0;

  // ---- document line ----
  std::int16_t PrintImmediately = 0;
  float CardLayoutScale = 0;
  std::int16_t SpecialFormFlag = 0;
  TwipRect SearchWindowRect;
  std::int16_t OwnFormatPrintMode = 0;
  std::int16_t ExcelPrintMode = 0;
  std::int16_t DocPanelCollapsed = 0;
  std::int16_t FolderDropMode = 0;
  std::int16_t XlsTemplates = 0;
  std::int16_t ShowDocList = 0;
  std::int16_t DocPanelTopOffset = 0;
  std::int16_t PrintFirstDoc = 0;
  std::int16_t TemplatesInProgramFolder = 0;
  std::int16_t CardLayoutEdited = 0;
  std::string CardNameFont;
  std::string CardDataFont;
  std::int16_t CardPageListHidden = 0;
  std::int16_t NewRecordOpensMenu = 0;

  // ---- third line of 30 ----
  std::int16_t DocumentViewOff = 0;

  // ---- list section: carried from the read to the next save (StoredListCount elements) ----
  Vec<Cell> StoredList;
};

}  // namespace model
