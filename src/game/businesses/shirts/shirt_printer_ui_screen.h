#pragma once

#include <filesystem>

#include "engine/scene/component.h"
#include "game/laundry/customers/order_types.h"
#include "game/ui/screens/open_close_pop_up.h"

namespace quellora {

class ColorPicker;
class Image;
class LanguageText;
class OpenClosePopUp;
class PaintCanvas;
class ShirtPrinterMachineScript;
class Slider;
class TextField;

/// The printer's full screen: the shirt's size and colour, the canvas with its pen, eraser, width, colour and
/// clear, a picture to import, and Print. It keeps only the pen; the choice and the ink are the printer's.
class ShirtPrinterUiScreen final : public Component, public IUIScreen {
public:
    void Describe(Fields& fields) override;

    Entity* screenObject() const override;
    void OpenMenu() override;
    void CloseMenu() override;
    void BackBtnPressed() override { CloseUI(); }
    virtual void CloseUI();

    void Init();
    void RefreshUI();
    void RefreshShirtSelection();
    void ResetCanvas();
    /// Makes the print material show the canvas, so that a print copies the drawing as it stands.
    void BindPrintMaterial();

    void OnClickSize(ShirtPrintingShirtSizeEnum size);
    void OnClickColor(ShirtPrintingShirtColorEnum color);
    void OnColorChange(Color color);
    /// A colour typed as "#RRGGBB"; any other text puts back the current one.
    void OnHexColorSubmit(const std::string& text);
    void OnClickPen();
    void OnClickEraser();
    void OnPenSizeSliderChange(float value);
    void OnClickReset() { ResetCanvas(); }
    void OnClickPrint();

    /// Lists the pictures that the player can choose from: the pictures folder on the desktop, the gallery on phones.
    void OnClickImportImage();
    void CancelImport();
    /// Puts the picture onto the canvas; one that cannot be read leaves the canvas as it was.
    void ImportPicture(const std::filesystem::path& file);

    Ref<OpenClosePopUp> view;
    Ref<PaintCanvas> drawable;
    Ref<LanguageText> inkDisplayText;
    Ref<LanguageText> sizeValueText;
    Ref<Image> shirtImage;
    /// On the shirt's chest: the canvas's own picture, so that each stroke shows on the shirt as it is drawn.
    Ref<Image> drawingPreview;
    Ref<Image> drawableAreaFrame;
    Ref<Entity> penOff;
    Ref<Entity> eraserOff;
    Ref<Slider> sizeSlider;
    Ref<ColorPicker> colorPicker;
    Ref<TextField> hexColorText;
    /// In size order, from S to XL.
    std::vector<Ref<Entity>> selectedSizes;
    /// In colour order, from red to purple.
    std::vector<Ref<Image>> colorButtons;
    std::vector<Ref<Entity>> selectedColors;
    Ref<Entity> importPanel;
    Ref<LanguageText> importCaption;
    /// Takes one copy of `importEntry` for each picture.
    Ref<Entity> importList;
    Ref<Entity> importEntry;

    bool isEraser = false;
    Color currColor = Color::Black();
    /// Where the desktop's pictures are looked for; the standard folder when empty.
    std::string picturesFolder;

private:
    void OnCreate() override;
    ShirtPrinterMachineScript* Printer() const;
};

} // namespace quellora
