#pragma once

#include <vector>

#include "platform/win/dialog_template.h"
#include "platform/win/dialog_units.h"

class QWidget;

namespace win {

// Makes the controls of a template as children of client, at their places in dialog units, in
// template order, which is also their tab order. Radio buttons between two WS_GROUP controls
// form one exclusive group. Each control carries its id as the property "winControlId".
void CreateControls(QWidget* client, const std::vector<ControlTemplate>& controls,
                    const DialogUnits& units);

}  // namespace win
