/*
 * Colours the bar's images, skipping null ones, and passes the progress to the slider on the same
 * object if there is one.
 */
#include "shell/widgets/UIProgressBarGeneric.h"

#include "engine/GameObject.h"
#include "ui/Image.h"
#include "ui/Slider.h"

void UIProgressBarGeneric::Init(ui::Color upperImageColor, ui::Color lowerImageColor, float progress) {
    if (upperImage) upperImage->color = upperImageColor;
    for (ui::Image* image : lowerImages)
        if (image) image->color = lowerImageColor;
    if (auto* slider = gameObject()->GetComponent<ui::Slider>()) slider->SetValue(progress);
}
