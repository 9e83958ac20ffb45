/*
 * Appends elements to bands and bands to a report, then finds them by name with linear scans. The
 * adding calls return references into the deques, so a layout can keep setting fields on what is
 * stored. Duplicate names are accepted, and the first in order wins.
 */
#include "platform/report/Report.h"

namespace report {

Element& Band::Add(Element e) {
  elements.push_back(std::move(e));
  return elements.back();
}

Element& Band::Label(const std::string& n, double x, double y, double w, double h, const std::string& text, Font font,
                     Align align) {
  Element e;
  e.kind = ElementKind::Label;
  e.name = n;
  e.x = x;
  e.y = y;
  e.w = w;
  e.h = h;
  e.text = text;
  e.font = std::move(font);
  e.align = align;
  return Add(std::move(e));
}

Element& Band::Memo(const std::string& n, double x, double y, double w, double h, const std::string& text, Font font,
                    Align align) {
  // The label is already stored in the band, so its kind is changed through the returned
  // reference.
  Element& e = Label(n, x, y, w, h, text, std::move(font), align);
  e.kind = ElementKind::Memo;
  return e;
}

Element& Band::Line(double x1, double y1, double x2, double y2, double pen) {
  Element e;
  e.kind = ElementKind::Line;
  e.x = x1;
  e.y = y1;
  // An offset, not a length: (10, 20) to (110, 5) gives w 100 and h -15.
  e.w = x2 - x1;
  e.h = y2 - y1;
  e.penWidth = pen;
  return Add(std::move(e));
}

Element& Band::Box(double x, double y, double w, double h, std::uint32_t fillColor, double pen) {
  Element e;
  e.kind = ElementKind::Box;
  e.x = x;
  e.y = y;
  e.w = w;
  e.h = h;
  e.fill = fillColor;
  e.penWidth = pen;
  return Add(std::move(e));
}

Element* Band::Find(const std::string& n) {
  for (auto& e : elements)
    if (e.name == n) return &e;
  return nullptr;
}

// The shared search modifies nothing, and its result becomes const again on return.
const Element* Band::Find(const std::string& n) const { return const_cast<Band*>(this)->Find(n); }

Band& Report::AddBand(const std::string& n, BandKind kind, double height, Pages pages) {
  Band b;
  b.name = n;
  b.kind = kind;
  b.height = height;
  b.pages = pages;
  bands.push_back(std::move(b));
  return bands.back();
}

Band* Report::FindBand(const std::string& n) {
  for (auto& b : bands)
    if (b.name == n) return &b;
  return nullptr;
}

const Band* Report::FindBand(const std::string& n) const { return const_cast<Report*>(this)->FindBand(n); }

Element* Report::Find(const std::string& n) {
  // Elements held in overlays are not searched.
  for (auto& b : bands)
    if (Element* e = b.Find(n)) return e;
  return nullptr;
}

const Element* Report::Find(const std::string& n) const { return const_cast<Report*>(this)->Find(n); }

// The default page and margins give 794 - 22.68 - 19.28, about 752.05 px.
double Report::ContentWidth() const { return pageWidth - MmToPx(margins.left) - MmToPx(margins.right); }

}  // namespace report
