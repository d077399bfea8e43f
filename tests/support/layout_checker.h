#pragma once

#include <string>

namespace orvane {

class WndControl;
class WndForm;

/// A line for each thing that would spoil the form as it is now, hidden pages included; empty when all is well:
/// a form outside the screen, a control outside its owner, two shown controls that lie over each other, a title,
/// caption, value or choice that does not fit, a caption, edit box or list row lower than its font, a callback that the
/// layout names and the table lacks, and a control that the dialog used and the layout lacks. File names and texts of
/// several lines may be too long, since they can be scrolled.
std::string FindLayoutFaults(WndForm& form);

std::string NameOrCaption(const WndControl& control);

}  // namespace orvane
