#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/win/dialog_template.h"
#include "platform/win/dialog_units.h"

class QWidget;

namespace win {

// What a control tells its window: its id and a notification code (BN_CLICKED, LBN_DBLCLK).
using ControlNotify = std::function<void(int id, std::uint16_t code)>;

// Makes the controls of a template as children of client, at their places in dialog units, in
// template order, which is also their tab order. Radio buttons between two WS_GROUP controls
// form one exclusive group. Each control carries its id as the property "winControlId". Push
// buttons tell notify of every click, list boxes with LBS_NOTIFY of a double-click on a row.
void CreateControls(QWidget* client, const std::vector<ControlTemplate>& controls,
                    const DialogUnits& units, const ControlNotify& notify = {});

}  // namespace win
