/*
 * Lets the player choose a shirt, draw on a canvas, import a picture and start a print. Size and
 * colour clicks go to the machine that ShirtPrintingSystem names as current, and
 * RefreshShirtSelection then reads the choice back, so a click that the machine refuses leaves the
 * marks as they were. BindPrintMaterial shares the canvas texture with the print material. An
 * import runs from OnClickImportImage to either ImportPicture or CancelImport, and both close the
 * list.
 */
#include "game/businesses/shirts/shirt_printer_ui_screen.h"

#include "engine/platform/device_info.h"
#include "engine/platform/gallery.h"
#include "engine/render/material.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/paint_canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "game/businesses/shirts/shirt_printer_machine_script.h"
#include "game/businesses/shirts/shirt_printing_system.h"
#include "game/progression/adverts/tovanel_ads_manager.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/widgets/color_picker.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {
namespace {

using Size = ShirtPrintingShirtSizeEnum;
using ShirtColor = ShirtPrintingShirtColorEnum;

// Gives the shortest decimal text that reads back as the same float, so 7.6 shows as 7.6 without
// stray digits.
std::string PlainNumber(float value) { return fmt::format("{}", value); }

/// The pictures of every album of the phone's gallery. A gallery that is not there yet has none; one that cannot
/// be read sets `error`.
std::vector<std::filesystem::path> GalleryPictures(std::error_code& error) {
    const std::filesystem::path folder = Gallery().Folder();
    std::vector<std::filesystem::path> pictures;
    // Opening the folder first tells a missing one from an unreadable one. On an error the
    // iterator equals end, so for a missing folder the loop below adds nothing.
    std::filesystem::directory_iterator it(folder, error), end;
    if (error == std::errc::no_such_file_or_directory) error.clear();
    if (error) return pictures;
    pictures = ListPictures(folder);
    for (std::error_code ignored; it != end; it.increment(error)) {
        // An entry whose type cannot be read counts as no directory and is passed over, without
        // touching error.
        if (!it->is_directory(ignored)) continue;
        for (std::filesystem::path& picture : ListPictures(it->path())) pictures.push_back(std::move(picture));
    }
    // A failed step ends the loop with error set; the pictures found so far are dropped, so the
    // caller does not take part of the gallery for all of it.
    if (error) pictures.clear();
    return pictures;
}

} // namespace

REGISTER_COMPONENT(ShirtPrinterUiScreen);

void ShirtPrinterUiScreen::Describe(Fields& fields) {
    fields.Required("view", view);
    fields.Required("drawable", drawable);
    fields.Required("inkDisplayText", inkDisplayText);
    fields.Required("sizeValueText", sizeValueText);
    fields.Required("shirtImage", shirtImage);
    fields.Value("drawingPreview", drawingPreview);
    fields.Required("drawableAreaFrame", drawableAreaFrame);
    fields.Required("penOff", penOff);
    fields.Required("eraserOff", eraserOff);
    fields.Required("sizeSlider", sizeSlider);
    fields.Required("colorPicker", colorPicker);
    fields.Required("hexColorText", hexColorText);
    fields.Value("selectedSizes", selectedSizes);
    fields.Value("colorButtons", colorButtons);
    fields.Value("selectedColors", selectedColors);
    fields.Required("importPanel", importPanel);
    fields.Required("importCaption", importCaption);
    fields.Required("importList", importList);
    fields.Required("importEntry", importEntry);
    fields.Value("currColor", currColor);
    fields.Value("picturesFolder", picturesFolder);

    fields.Operation("CloseUI", [this] { CloseUI(); });
    fields.Operation("OnClickBtnS", [this] { OnClickSize(Size::Small); });
    fields.Operation("OnClickBtnM", [this] { OnClickSize(Size::Med); });
    fields.Operation("OnClickBtnL", [this] { OnClickSize(Size::Large); });
    fields.Operation("OnClickBtnXL", [this] { OnClickSize(Size::XtraLarge); });
    fields.Operation("OnClickBtnRed", [this] { OnClickColor(ShirtColor::Red); });
    fields.Operation("OnClickBtnGreen", [this] { OnClickColor(ShirtColor::Green); });
    fields.Operation("OnClickBtnBlue", [this] { OnClickColor(ShirtColor::Blue); });
    fields.Operation("OnClickBtnYellow", [this] { OnClickColor(ShirtColor::Yellow); });
    fields.Operation("OnClickBtnPurple", [this] { OnClickColor(ShirtColor::Purple); });
    fields.Operation("OnClickBtnWhite", [this] { OnClickColor(ShirtColor::White); });
    fields.Operation("OnClickBtnBlack", [this] { OnClickColor(ShirtColor::Black); });
    fields.Operation("OnClickPen", &ShirtPrinterUiScreen::OnClickPen);
    fields.Operation("OnClickEraser", &ShirtPrinterUiScreen::OnClickEraser);
    // The slider, the picker and the text field are read when the operation runs, so the handlers
    // get the current value.
    fields.Operation("OnPenSizeSliderChange", [this] { OnPenSizeSliderChange(sizeSlider->Value()); });
    fields.Operation("OnColorChange", [this] { OnColorChange(colorPicker->GetColor()); });
    fields.Operation("OnHexColorSubmit", [this] { OnHexColorSubmit(hexColorText->Text()); });
    fields.Operation("OnClickReset", &ShirtPrinterUiScreen::OnClickReset);
    fields.Operation("OnClickPrint", &ShirtPrinterUiScreen::OnClickPrint);
    fields.Operation("OnClickImportImage", &ShirtPrinterUiScreen::OnClickImportImage);
    fields.Operation("CancelImport", &ShirtPrinterUiScreen::CancelImport);
}

void ShirtPrinterUiScreen::OnCreate() {
    BindPrintMaterial();
    importPanel->SetActive(false);
    // The entry stays hidden because it is only the pattern that OnClickImportImage copies.
    importEntry->SetActive(false);
    colorPicker->SetColorWithoutNotify(currColor);
    hexColorText->SetTextWithoutNotify("#" + ToHex(currColor));
}

Entity* ShirtPrinterUiScreen::screenObject() const { return view->GetEntity(); }

ShirtPrinterMachineScript* ShirtPrinterUiScreen::Printer() const {
    auto* system = ShirtPrintingSystem::Existing();
    return system ? system->currPrinterMachine() : nullptr;
}

void ShirtPrinterUiScreen::OpenMenu() {
    BindPrintMaterial();
    view->OpenMenu();
    TovanelAdsManager::Instance()->HideBanner();
    RefreshUI();
    // Returns to the pen even if the last visit ended with the eraser, and gives the canvas
    // currColor again.
    OnClickPen();
}

void ShirtPrinterUiScreen::CloseMenu() {
    // Leaving with the list open is a cancelled import, which also lifts the blocker.
    if (importPanel->IsActiveSelf()) CancelImport();
    view->CloseMenu();
    TovanelAdsManager::Instance()->ShowBanner();
}

void ShirtPrinterUiScreen::CloseUI() {
    if (auto* screens = GameUIScreensManager::Existing()) screens->CloseCurrOpenedScreen();
}

void ShirtPrinterUiScreen::Init() {
    RefreshUI();
    OnClickPen();
}

void ShirtPrinterUiScreen::RefreshUI() {
    // Without a current printer the ink text stays as it was; otherwise 0/10 shows in red and 1/10
    // in white.
    if (const ShirtPrinterMachineScript* printer = Printer()) {
        inkDisplayText->SetLiteral(fmt::format("{}/{}", printer->currCartridgeAmt, printer->maxCartridgeAmt));
        inkDisplayText->SetColor(printer->currCartridgeAmt == 0 ? Color{1, 0, 0, 1} : Color::White());
    }
    if (auto* system = ShirtPrintingSystem::Existing()) {
        // Slot i belongs to enum value i + 1, so slot 0 asks for colour 1. Empty slots are
        // skipped.
        for (size_t i = 0; i < colorButtons.size(); ++i)
            if (colorButtons[i]) colorButtons[i]->SetColor(system->GetUiShirtColor(static_cast<ShirtColor>(i + 1)));
    }
    RefreshShirtSelection();
    sizeValueText->SetLiteral(PlainNumber(sizeSlider->Value()));
}

void ShirtPrinterUiScreen::RefreshShirtSelection() {
    const ShirtPrinterMachineScript* printer = Printer();
    const Size size = printer ? printer->currSelectedSize : Size::None;
    const ShirtColor color = printer ? printer->currSelectedColor : ShirtColor::None;
    if (auto* system = ShirtPrintingSystem::Existing()) shirtImage->SetColor(system->GetUiShirtColor(color));
    // A mark lights up only when its index plus 1 equals the chosen value: size 3 lights slot 2
    // and turns the others off.
    for (size_t i = 0; i < selectedSizes.size(); ++i)
        if (selectedSizes[i]) selectedSizes[i]->SetActive(static_cast<int>(size) == static_cast<int>(i) + 1);
    // A black frame would vanish on a black shirt, so that one gets a white frame.
    drawableAreaFrame->SetColor(color == ShirtColor::Black ? Color::White() : Color::Black());
    for (size_t i = 0; i < selectedColors.size(); ++i)
        if (selectedColors[i]) selectedColors[i]->SetActive(static_cast<int>(color) == static_cast<int>(i) + 1);
}

void ShirtPrinterUiScreen::ResetCanvas() { drawable->Reset(); }

void ShirtPrinterUiScreen::BindPrintMaterial() {
    // The material gets the canvas texture itself, not a copy of its pixels, so later strokes show
    // through it too.
    if (auto* system = ShirtPrintingSystem::Existing(); system && system->shirtGambarMaterial)
        system->shirtGambarMaterial->texture = drawable->GetTexture();
    // The sprite is rebuilt only when the canvas texture has changed, since this runs on creation,
    // at each opening and after each print.
    if (drawingPreview && drawingPreview->GetSprite().GetTexture() != drawable->GetTexture())
        drawingPreview->SetSprite(Sprite(drawable->GetTexture()));
}

void ShirtPrinterUiScreen::OnClickSize(Size size) {
    if (ShirtPrinterMachineScript* printer = Printer()) printer->ClickBtnShirtSize(size);
    RefreshShirtSelection();
}

void ShirtPrinterUiScreen::OnClickColor(ShirtColor color) {
    if (ShirtPrinterMachineScript* printer = Printer()) printer->ClickBtnShirtColor(color);
    RefreshShirtSelection();
}

void ShirtPrinterUiScreen::OnColorChange(Color color) {
    currColor = color;
    hexColorText->SetTextWithoutNotify("#" + ToHex(color));
    // With the eraser in use the colour is only remembered; the pen gets it when OnClickPen runs,
    // and the eraser goes on erasing until then.
    if (!isEraser) PaintCanvas::SetPenColor(color);
}

void ShirtPrinterUiScreen::OnHexColorSubmit(const std::string& text) {
    // The length is checked before parsing: #FF0000 has 7 characters and is parsed, while FF0000
    // has 6 and is refused.
    const std::optional<Color> typed = text.size() == 7 ? ParseHexColor(text) : std::nullopt;
    if (!typed) return hexColorText->SetTextWithoutNotify("#" + ToHex(currColor));
    // The picker is moved without notifying, since OnColorChange is called directly below and
    // could otherwise run twice.
    colorPicker->SetColorWithoutNotify(*typed);
    OnColorChange(*typed);
}

void ShirtPrinterUiScreen::OnClickPen() {
    isEraser = false;
    PaintCanvas::SetPenColor(currColor);
    penOff->SetActive(false);
    eraserOff->SetActive(true);
}

void ShirtPrinterUiScreen::OnClickEraser() {
    isEraser = true;
    PaintCanvas::SetPenColor(Color::Clear());
    penOff->SetActive(true);
    eraserOff->SetActive(false);
}

void ShirtPrinterUiScreen::OnPenSizeSliderChange(float value) {
    // The width is cut to a whole number while the text keeps the fraction: 7.6 draws with width 7
    // and shows 7.6.
    PaintCanvas::SetPenWidth(static_cast<int>(std::floor(value)));
    sizeValueText->SetLiteral(PlainNumber(value));
}

void ShirtPrinterUiScreen::OnClickPrint() {
    ShirtPrinterMachineScript* printer = Printer();
    // A refused print leaves the screen open, so the player can choose what is missing.
    if (printer && printer->OnClickPrint()) CloseUI();
}

void ShirtPrinterUiScreen::OnClickImportImage() {
    const bool isMobile = Service<DeviceInfo>().IsMobile();
    std::vector<std::filesystem::path> pictures;
    if (isMobile) {
        std::error_code error;
        pictures = GalleryPictures(error);
        // Returns before the list or the panel is touched, so a gallery that cannot be read opens
        // nothing.
        if (error) return LogInfo("Image selection failed: {}", error.message());
        importCaption->SetStringID("shirt-printer-import-title");
    } else {
        pictures =
            ListPictures(picturesFolder.empty() ? StandardPicturesPath() : std::filesystem::path(picturesFolder));
        importCaption->SetLiteral("Select Files");
    }
    // Entries from the last opening are removed first; importEntry must survive this, as it is the
    // pattern for the new ones.
    for (Entity* old : importList->Children())
        if (old != importEntry.Get()) old->Destroy();
    for (const std::filesystem::path& picture : pictures) {
        Entity* entry = Instantiate(importEntry.Get(), importList.Get());
        entry->SetActive(true);
        if (auto* label = entry->GetInChildren<LanguageText>()) label->SetLiteral(picture.filename().string());
        // The path is captured by value, because pictures is gone by the time the button is
        // clicked.
        entry->Get<Button>()->onClick.Add(this, [this, picture] { ImportPicture(picture); });
    }
    importPanel->SetActive(true);
    // Only the desktop raises the blocker, and CancelImport and ImportPicture lower it under the
    // same test.
    if (!isMobile) UIUtilityManager::Instance()->InvisibleBlocker(-1);
}

void ShirtPrinterUiScreen::CancelImport() {
    importPanel->SetActive(false);
    if (Service<DeviceInfo>().IsMobile()) {
        LogInfo("User cancelled selection");
    } else {
        LogInfo("Image import False");
        UIUtilityManager::Instance()->DisableInvisibleBlocker();
    }
}

void ShirtPrinterUiScreen::ImportPicture(const std::filesystem::path& file) {
    // The panel and the blocker are dealt with before the file is read, so a picture that cannot
    // be read does not leave the screen blocked.
    importPanel->SetActive(false);
    const bool isMobile = Service<DeviceInfo>().IsMobile();
    if (!isMobile) {
        LogInfo("Image import True");
        UIUtilityManager::Instance()->DisableInvisibleBlocker();
        LogInfo("{}", file.string());
    }
    const std::optional<Bitmap> picture = ReadPicture(file);
    if (!picture) {
        if (isMobile) LogInfo("Failed to load image: {}", file.filename().string());
        return;
    }
    if (isMobile) LogInfo("Loaded avatar image: {0}x{1}", picture->width, picture->height);
    drawable->PutImage(*picture);
}

} // namespace quellora
