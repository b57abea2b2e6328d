#pragma once
// The render sample's interface panel: every widget in English and Turkish, and a looping engine
// tone whose pitch follows a slider.
namespace dravenna {

void BuildRenderSampleUi();

}  // namespace dravenna
