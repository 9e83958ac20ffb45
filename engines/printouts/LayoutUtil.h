#pragma once

// Building blocks shared by the fiscal layouts: fonts and framed caption/value cells.
#include "platform/report/Report.h"

#include <string>

namespace printouts::layout {

constexpr std::uint32_t kCinza = 0xE5E5E5;
constexpr std::uint32_t kCinzaEscuro = 0xC0C0C0;
constexpr std::uint32_t kVermelho = 0xCC0000;

inline report::Font Fonte(double pt, bool negrito = false, const std::string& familia = "Arial") {
  report::Font f;
  f.family = familia;
  f.pt = pt;
  f.bold = negrito;
  return f;
}

// Fonts of one layout: the family chosen by the printout, captions and values in their sizes.
struct Estilo {
  std::string familia = "Arial";
  double legenda = 5;
  double valor = 8;
  bool negrito = false;
  double auxDiferencaPDF = 0;
  report::Font Legenda() const { return Fonte(legenda, false, familia); }
  report::Font Valor() const { return Fonte(valor, negrito, familia); }
};

// A framed cell of a block row: the frame, the caption 1 px below the top and the value on the
// bottom line. Left-aligned values keep clear of the frame by auxDiferencaPDF.
inline report::Element& Celula(report::Band& b, const Estilo& e, const std::string& nome, double x, double y, double w,
                               double h, const std::string& legenda, const std::string& valor,
                               report::Align a = report::Align::Left) {
  b.Box(x, y, w, h);
  b.Label("", x + 2, y + 1, w - 4, 7, legenda, e.Legenda());
  const double larg = a == report::Align::Left ? w - 4 - e.auxDiferencaPDF : w - 4;
  report::Element& v = b.Label(nome, x + 2, y + h - 13, larg, 12, valor, e.Valor(), a);
  v.valign = report::VAlign::Bottom;
  return v;
}

// An image element in its place; `arquivo` is the picture's file, when known already.
inline report::Element Imagem(const std::string& nome, double x, double y, double w, double h,
                              const std::string& arquivo = {}) {
  report::Element img;
  img.kind = report::ElementKind::Image;
  img.name = nome;
  img.text = arquivo;
  img.x = x;
  img.y = y;
  img.w = w;
  img.h = h;
  return img;
}

inline report::Element& TituloBloco(report::Band& b, const Estilo& e, double x, double y, const std::string& texto) {
  return b.Label("lblTituloBloco", x, y, 400, 10, texto, Fonte(6, true, e.familia));
}

}  // namespace printouts::layout
