#pragma once

class QPushButton;

namespace cal::pagepicture {

// Makes a page button of the printing screen a picture of that certificate
// page: a blank sheet with its number, which shows lines of data while the
// mouse is over it. The button keeps no caption.
void decorate(QPushButton* button, int page);

}  // namespace cal::pagepicture
