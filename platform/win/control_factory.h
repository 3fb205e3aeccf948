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
// form one exclusive group. Each control carries its id as the property "winControlId". What the
// user does is told to notify: a click on a button, check box or radio button (also one chosen
// with the arrow keys), a list box's (LBS_NOTIFY) row chosen or double-clicked, an edit field's
// text changed, a track bar moved. An edit field, list box or track bar is named for assistive
// technology by the static text or group box before it in the template; a plot by its text.
void CreateControls(QWidget* client, const std::vector<ControlTemplate>& controls,
                    const DialogUnits& units, const ControlNotify& notify = {});

}  // namespace win
