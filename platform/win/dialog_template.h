#pragma once

// Dialog templates: a window's size, styles, caption and controls, in dialog units.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/menu.h"
#include "platform/win/win_types.h"

namespace win {

// The window class of a control; its kind within the class comes from the low style bits. A
// track bar is a horizontal slider over a range of whole numbers; a plot is a picture drawn from
// plain data (plot.h), named by its text for assistive technology. A combo box is a drop-down
// list of which one item is chosen.
enum class ControlClass { Button, Static, Edit, ListBox, TrackBar, Plot, ComboBox };

struct ControlTemplate {
  ControlClass Class = ControlClass::Static;
  int Id = -1;  // -1: no id
  std::string Text;
  int X = 0, Y = 0, Width = 0, Height = 0;  // dialog units
  std::uint32_t Style = 0;
};

struct DialogTemplate {
  std::string Name;  // the resource's name or number, as text ("10", "MOVMSG")
  std::uint32_t Style = 0;
  int X = 0, Y = 0, Width = 0, Height = 0;  // dialog units
  std::string ClassName;                    // empty: the dialog manager's own class
  const MenuTemplate* Menu = nullptr;
  std::string Caption;
  std::vector<ControlTemplate> Controls;  // in template (and tab) order
};

}  // namespace win
