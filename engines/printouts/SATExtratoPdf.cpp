/*
 * Lays out the SAT receipt of a sale or a cancellation for a paper roll and sends it to preview,
 * printer, PDF, HTML or a stream. The public print methods let the base class choose the
 * documents, then call Imprimir, which builds the report with rlVenda or rlCancelamento and picks
 * the output from Filtro and FStream. Both layouts fill their bands through Coluna, whose running
 * y places each block under the last, and share Cabecalho, Rodape and Creditos. ComStream wraps
 * the stream variants and restores Filtro and FStream afterwards, also on failure.
 */
#include "engines/printouts/SATExtratoPdf.h"

#include "engines/printouts/DFeReportPdf.h"
#include "engines/printouts/Formatacao.h"
#include "engines/printouts/LayoutUtil.h"
#include "engines/sat/MotorSAT.h"
#include "platform/report/Barcode.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

#include <QBuffer>
#include <QImage>
#include <QString>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <sstream>

namespace printouts {

namespace detail_extrato {

using report::Align;
using report::Band;
using report::BandKind;
using report::Element;

// Sizes of the layout are font heights in pixels at 96 dpi.
report::Font Px(double px, bool negrito = false, const std::string& familia = "Arial") {
  // Converts pixels to points: 72 / 96 = 0.75, so Px(9) is a 6.75 pt font.
  return layout::Fonte(px * 0.75, negrito, familia);
}

const char kUtf8Bom[] = "\xEF\xBB\xBF";
const char kNaoIdentificado[] = "CONSUMIDOR NÃO IDENTIFICADO";
// Explains the asterisk that the item legend puts after "(VLTR R$)".
const char kNotaTributos[] = "* Valor Aproximado dos Tributos dos Itens";

// Widths in characters are counted in code points. In UTF-8 "ç" takes two bytes, so cutting or
// padding a std::string by size could split a letter or misalign a line.
std::u32string U32(const std::string& s) { return QString::fromStdString(s).toStdU32String(); }
std::string U8(const std::u32string& s) { return QString::fromStdU32String(s).toStdString(); }
std::string Apara(const std::string& s) { return std::string(qv::text::Apara(s)); }

// The result becomes part of the report title, which Imprimir uses as the file name when no
// document name is set, hence underscores for the blanks.
std::string ChaveTitulo(const std::string& id) { return SubstituirTodos(FormatarChave(id), " ", "_"); }

// Minutes are "nn" in this mask, since "mm" stands for the month.
std::string DataHoraExtrato(dfe::TDateTime d) { return dfe::FormatDateTime("dd/mm/yyyy - hh:nn:ss", d); }

std::string NumeroSerie(int n) { return FormatarFloat("000,000,000", n); }

// Builds one band top-down, each element below the last.
class Coluna {
 public:
  // Keeps a reference to the band, which must outlive the column. The height starts from y = 0, so
  // a second Coluna on the same band would draw over the first one's elements.
  Coluna(Band& b, double largura) : b_(b), w_(largura) {}
  Element& Texto(const std::string& nome, const std::string& t, report::Font f, Align a = Align::Left,
                 double x = 0, double w = -1) {
    // A negative width means the rest of the line: with a 280 px column and x = 79 the text gets
    // 201 px.
    if (w < 0) w = w_ - x;
    Element& e = b_.Memo(nome, x, y_, w, report::LineHeight(f), t, f, a);
    e.autoGrow = true;
    // Advances by the wrapped line count, so the next element clears a text of several lines.
    // Empty text still takes one line.
    y_ += std::max<std::size_t>(1, report::WrapText(t, f, w).size()) * report::LineHeight(f);
    return e;
  }
  // One line whose font shrinks to fit, not below `minimoPx`.
  Element& Ajustado(const std::string& nome, const std::string& t, report::Font f, double minimoPx) {
    Element& e = b_.Label(nome, 0, y_, w_, report::LineHeight(f), t, f, Align::Center);
    // The minimum is given in pixels and passed on as whole points, rounded up: 6 px is 4.5 pt and
    // becomes 5. The column then moves on by the height of the original font, so shrinking does
    // not shift what follows.
    TDFeReportPdf::DiminuirFonteSeNecessario(e, static_cast<int>(std::ceil(minimoPx * 0.75)));
    y_ += report::LineHeight(f);
    return e;
  }
  // One row with a label on the left and an amount on the right. The two boxes overlap by 30 px:
  // in a 280 px column the label may reach 220 while the amount's box starts at 190, which gives a
  // long label more room when the right-aligned amount is short.
  void Valor(const std::string& nome, const std::string& rotulo, const std::string& valor, report::Font f) {
    b_.Label("", 0, y_, w_ - 60, report::LineHeight(f), rotulo, f);
    b_.Label(nome, w_ - 90, y_, 90, report::LineHeight(f), valor, f, Align::Right);
    y_ += report::LineHeight(f);
  }
  void Pontilhado() {
    b_.Line(0, y_ + 2, w_, y_ + 2).dotted = true;
    y_ += 5;
  }
  void Solida() {
    b_.Line(0, y_ + 2, w_, y_ + 2);
    y_ += 5;
  }
  void Espaco(double px) { y_ += px; }
  double y() const { return y_; }
  // Must be called once the content is complete: the layouts add their bands with height 0 and the
  // real height is set here.
  void Fecha() { b_.height = y_; }
  Band& band() { return b_; }

 private:
  Band& b_;
  double w_;
  double y_ = 0;
};

}  // namespace detail_extrato

using namespace detail_extrato;

// The divisor is 96 / 25.4, the pixels in a millimetre at 96 dpi. The default roll of 302 px gives
// 79.9 and rounds to 80 mm.
int TSATExtratoPdf::LarguraPapelMM() const {
  return static_cast<int>(std::lround(LarguraBobina / 3.7795275590551181));
}

// Estimates how many characters fit in the 224 px item text by adding asterisks until they reach
// that width. Two are taken off, one for the overshoot and one to spare: at 5 px each the loop
// stops at 45 and the result is 43. Arial letters differ in width, so this is a measure for
// padding, not an exact limit.
int TSATExtratoPdf::LarguraLinhaItem() const {
  std::string s;
  while (report::TextWidth(s, Px(9)) < 224) s += '*';
  return static_cast<int>(s.size()) - 2;
}

// Spreads a line over `largura` characters by replacing each "|" with a run of blanks. For "A|B|C"
// and 10 there are 3 letters, 7 blanks and 2 runs, so base is 3 and extra 1: the runs get 3 and 4
// blanks and the line is exactly 10 long. Text without a bar comes back trimmed and cut, but not
// padded.
std::string TSATExtratoPdf::JustificarLinha(const std::string& texto, int largura) {
  std::u32string t = U32(Apara(texto));
  // The cut happens while the bars still count as characters. What remains therefore has at least
  // one blank to give to each bar, and neighbouring parts never touch.
  if (static_cast<int>(t.size()) > largura) t.resize(static_cast<std::size_t>(largura));
  std::vector<std::u32string> partes(1);
  for (char32_t c : t) {
    if (c == U'|')
      partes.emplace_back();
    else
      partes.back() += c;
  }
  const int runs = static_cast<int>(partes.size()) - 1;
  std::size_t letras = 0;
  for (const auto& p : partes) letras += p.size();
  if (runs == 0) return U8(t);
  const int brancos = std::max(0, largura - static_cast<int>(letras));
  const int base = brancos / runs, extra = brancos % runs;
  std::u32string r = partes[0];
  for (int i = 1; i <= runs; ++i) {
    // The rightmost runs take the blanks that do not divide evenly.
    const int n = base + (i > runs - extra ? 1 : 0);
    r.append(static_cast<std::size_t>(n), U' ');
    r += partes[static_cast<std::size_t>(i)];
  }
  return U8(r);
}

namespace {

// The logo element of a header, and whether there is one.
bool Logo(const TSATExtratoReportClass& x, Element& logo) {
  // Kind and name are set before the early returns because Cabecalho adds the element to the band
  // even without a picture, only hidden.
  logo.kind = report::ElementKind::Image;
  logo.name = "imgLogo";
  if (!x.LogoVisible) return false;
  std::string imagem = x.PictureLogo;
  Element teste;
  // The configured logo is tried on a scratch element first. If it does not load, the bytes in
  // PictureLogo stay in use, and `logo` is not touched by the failed attempt.
  if (!x.Logo.empty() && TDFeReportPdf::CarregarLogo(teste, x.Logo)) imagem = teste.imageData;
  if (imagem.empty()) return false;
  if (!TDFeReportPdf::CarregarLogo(logo, imagem)) return false;
  logo.keepAspect = !x.LogoStretch;
  return true;
}

// Makes two lines, street and district, adding separators only next to parts that exist: "Rua A,
// 10 - Sala 2" and "Centro - Santos". A CEP of 0 counts as absent. The line break is added even
// when the second line is empty.
std::string Endereco(const sat::TCFe& c) {
  const auto& e = c.Emit.EnderEmit;
  std::string r = e.xLgr;
  if (!e.nro.empty()) r += ", " + e.nro;
  if (!e.xCpl.empty()) r += " - " + e.xCpl;
  r += "\n";
  std::string l2 = e.xBairro;
  if (!e.xMun.empty()) l2 += (l2.empty() ? "" : " - ") + e.xMun;
  if (e.CEP != 0) l2 += (l2.empty() ? "" : " - ") + FormatarCEP(e.CEP);
  return r + l2;
}

}  // namespace

namespace detail_extrato {

// Declared ahead because Cabecalho uses it before its definition.
std::string Documentos(const std::string& cnpj, const std::string& ie, const std::string& im);

// Header of both receipts: logo, company, address, registrations and the extract number.
void Cabecalho(const TSATExtratoReportClass& x, Coluna& c, double W, const sat::TCFe& cfe,
               const std::string& nomeNumero, const std::string& numero) {
  const std::string fant = cfe.Emit.xFant, nome = cfe.Emit.xNome, endereco = Endereco(cfe);
  const std::string docs = Documentos(cfe.Emit.CNPJ, cfe.Emit.IE, cfe.Emit.IM);
  Element logo;
  const bool temLogo = Logo(x, logo);
  double xTexto = 0;
  // A lateral logo leaves the column where it is and moves the texts to its right: 77 px of logo
  // plus 2 puts them at x = 79. Otherwise the logo stands on top and the column skips its height
  // before the first text.
  if (temLogo && x.ImprimeLogoLateral) {
    logo.x = 0, logo.y = 0, logo.w = x.LogoWidth, logo.h = x.LogoHeigth;
    xTexto = logo.w + 2;
  } else if (temLogo) {
    logo.x = x.LogoCenter ? (W - x.LogoWidth) / 2 : 0, logo.y = 0, logo.w = x.LogoWidth, logo.h = x.LogoHeigth;
    c.Espaco(logo.h + 2);
  }
  logo.visible = temLogo;
  c.band().Add(logo);
  const double yTopo = c.y();
  c.Texto("lNomeFantasia", fant, Px(16, true), Align::Center, xTexto);
  c.Texto("lRazaoSocial", nome, Px(9), Align::Center, xTexto);
  c.Texto("lEndereco", endereco, Px(9), Align::Center, xTexto);
  // Short texts may end above the bottom of the lateral logo. If they end at 40 and the logo is 50
  // high, 10 px are added so that the registrations, which use the full width, do not run into the
  // picture.
  if (temLogo && x.ImprimeLogoLateral && c.y() < yTopo + logo.h) c.Espaco(yTopo + logo.h - c.y());
  c.Ajustado("lEmitCNPJ_IE_IM", docs, Px(11), 6);
  c.Espaco(7);
  c.Ajustado(nomeNumero, SubstituirTodos("EXTRATO N° <NUMERO> do CUPOM FISCAL ELETRÔNICO - SAT", "<NUMERO>", numero),
             Px(9, true), 6);
}

std::string Documentos(const std::string& cnpj, const std::string& ie, const std::string& im) {
  std::string d = "CNPJ:" + cnpj;
  if (!ie.empty()) d += " IE:" + ie;
  if (!im.empty()) d += " IM:" + im;
  return d;
}

// Marks the receipt as a test; both layouts call it when the sale was issued in the homologation
// environment.
void Teste(Coluna& c) {
  c.Espaco(9);
  c.Texto("lTeste", "= T E S T E =", Px(11, true), Align::Center);
  c.Espaco(9);
  for (int i = 0; i < 3; ++i) c.Texto("lTesteLinha", std::string(45, '>'), Px(9), Align::Center);
  c.Espaco(9);
}

std::string TextoConsumidor(const std::string& doc) {
  return "CPF/CNPJ Consumidor: " + (doc.empty() ? std::string(kNaoIdentificado) : FormatarCNPJouCPF(doc));
}

// The lateral consumer text, empty when the block is left out.
std::string ConsumidorLateral(const TSATExtratoClass& x, const std::string& docBruto, const std::string& nomeBruto) {
  // Both values are trimmed first, so fields of blanks count as missing. A document and a name
  // give "document - name", one alone stands by itself, and with neither the text depends on
  // ImprimeCPFNaoInformado. On an empty result Rodape drops the "Consumidor" title as well.
  const std::string doc = Apara(docBruto), nome = Apara(nomeBruto);
  std::string t = nome;
  if (nome.empty() && doc.empty() && x.ImprimeCPFNaoInformado) t = kNaoIdentificado;
  if (!doc.empty()) t = FormatarCNPJouCPF(doc) + (nome.empty() ? "" : " - " + nome);
  return t;
}

// The fields that Rodape needs, in one shape for a sale and a cancellation. The two flags act only
// on the texts beside a lateral QR code: comConsumidor on the consumer, comNota on the app message
// and the tax note.
struct Documento {
  std::string ID, CPF_CNPJ, nome, assinatura;
  int nserieSAT = 0;
  dfe::TDateTime emissao = 0;
  double vCFe = 0;
  bool comConsumidor = true;
  bool comNota = true;
};

Documento DaVenda(const sat::TCFe& cfe) {
  Documento d;
  d.ID = cfe.infCFe.ID;
  d.CPF_CNPJ = cfe.Dest.CNPJCPF;
  d.nome = cfe.Dest.xNome;
  d.assinatura = cfe.ide.assinaturaQRCODE;
  d.nserieSAT = cfe.ide.nserieSAT;
  // Date and time come as separate values; their sum is one TDateTime, with whole days and the
  // time as a fraction.
  d.emissao = cfe.ide.dEmi() + cfe.ide.hEmi();
  d.vCFe = cfe.Total.vCFe.ToDouble();
  return d;
}

// SAT number and date block, key, the two barcode halves, and the QR panel.
void Rodape(const TSATExtratoPdf& x, Coluna& c, double W, const Documento& d, double espacoQR,
            const std::string& sufixo) {
  // Without the lateral panel, the SAT number and date go above the key. With it, they are written
  // beside the QR code further down, so they appear once either way.
  if (!x.ImprimeQRCodeLateral) {
    const double y = c.y();
    c.band().Label("lTitSAT" + sufixo, 0, y, W / 2 - 16, report::LineHeight(Px(11, true)), "SAT N°: ", Px(11, true),
                   Align::Right);
    // Starts where the right-aligned title ends, 16 px left of the middle, and the two widths add
    // up to W.
    c.band().Label("lNumSAT" + sufixo, W / 2 - 16, y, W / 2 + 16, report::LineHeight(Px(11, true)),
                   NumeroSerie(d.nserieSAT), Px(11, true));
    c.Espaco(report::LineHeight(Px(11, true)));
    c.Texto("lDataHora" + sufixo, DataHoraExtrato(d.emissao), Px(9), Align::Center);
  }
  c.Texto("lChaveAcesso" + sufixo, FormatarChave(d.ID), Px(9), Align::Center);
  for (int metade = 0; metade < 2; ++metade) {
    Element b;
    b.kind = report::ElementKind::Barcode128C;
    b.name = std::string(metade ? "imgBarcode2" : "imgBarcode1") + sufixo;
    // The 44-digit key is split into characters 0 to 21 and 22 to 43. Code 128 C encodes digits in
    // pairs, so each half needs an even count. An ID shorter than 22 characters makes the second
    // substr throw.
    b.text = d.ID.substr(static_cast<std::size_t>(metade * 22), 22);
    b.x = 0, b.y = c.y() + 1, b.w = W, b.h = 26;
    c.band().Add(b);
    c.Espaco(28);
  }
  c.Espaco(espacoQR);
  const double yQR = c.y();
  Element q;
  q.kind = report::ElementKind::QRCode;
  q.name = "imgQRCode" + sufixo;
  q.text = kUtf8Bom + TSATExtratoClass::CalcularConteudoQRCode(d.ID, d.CPF_CNPJ, d.assinatura, d.vCFe, d.emissao);
  // Level L has the least error correction and so the most room for data, which matters because
  // the text carries a whole signature.
  q.qrLevel = report::QrLevel::L;
  q.quietZone = 1;
  // Switching the code off only hides it: its 135 px and the texts beside it stay.
  q.visible = x.ImprimeQRCode;
  q.y = yQR, q.h = 135;
  if (x.ImprimeQRCodeLateral) {
    const double metade = std::trunc(W / 2);
    q.x = 0, q.w = metade;
    Coluna lado(c.band(), W);
    double y = yQR;
    // Writes down the right half with its own y. The column itself stays at the top of the panel
    // until both sides are known.
    auto texto = [&](const std::string& nome, const std::string& t, report::Font f) {
      Element& e = c.band().Memo(nome, metade, y, W - metade, report::LineHeight(f), t, f);
      e.autoGrow = true;
      y += std::max<std::size_t>(1, report::WrapText(t, f, W - metade).size()) * report::LineHeight(f);
    };
    if (d.comConsumidor) {
      const std::string cons = ConsumidorLateral(x, d.CPF_CNPJ, d.nome);
      if (!cons.empty()) {
        texto("lTitConsumidorLateral" + sufixo, "Consumidor", Px(11, true));
        texto("lConsumidorLateral" + sufixo, cons, Px(9));
      }
    }
    texto("lNumSATLateral" + sufixo, "N° Série SAT " + NumeroSerie(d.nserieSAT), Px(9, true));
    texto("lDataHoraLateral" + sufixo, DataHoraExtrato(d.emissao), Px(9));
    if (d.comNota) {
      texto("lMsgAppQRCodeLateral" + sufixo, x.MsgAppQRCode, Px(7));
      texto("lNotaTributosLateral" + sufixo, kNotaTributos, Px(7));
    }
    // The panel is as tall as its taller side: texts of 100 px still reserve 135 for the code, and
    // texts of 150 px reserve 150.
    c.Espaco(std::max(135.0, y - yQR));
  } else {
    q.x = 0, q.w = W;
    c.Espaco(135);
  }
  c.band().Add(q);
}

void Creditos(const TSATExtratoPdf& x, Coluna& c) {
  // With the lateral panel this message is printed elsewhere: by Rodape for a sale, by
  // rlCancelamento for a cancellation.
  if (!x.ImprimeQRCodeLateral) c.Texto("lMsgAppQRCode", x.MsgAppQRCode, Px(9), Align::Center);
  if (!x.Sistema.empty()) c.Texto("lSistema", x.Sistema, Px(8, false, "Courier New"), Align::Center);
  if (!x.Site.empty()) c.Texto("lSite", x.Site, Px(8, false, "Courier New"), Align::Center);
  // EspacoFinal feeds extra blank paper before the closing dotted line.
  c.Espaco(x.EspacoFinal);
  c.Pontilhado();
}

}  // namespace detail_extrato

// Prepares the empty page that both layouts start from. Margins are set here because the callers
// read ContentWidth right afterwards to size their columns. The height of 400 mm matters when
// FormularioContinuo is off.
report::Report TSATExtratoPdf::NovoRelatorio(const std::string& titulo) const {
  report::Report r;
  r.pageWidth = report::MmToPx(LarguraPapelMM());
  r.pageHeight = report::MmToPx(400);
  r.unlimitedHeight = FormularioContinuo;  // a roll: the page is as long as the receipt
  TDFeReportPdf::AjustarMargem(r, *this);
  r.author = Sistema;
  r.title = titulo;
  return r;
}

report::Report TSATExtratoPdf::rlVenda(const sat::TCFe& cfe, bool resumido) const {
  report::Report r = NovoRelatorio("CFe-" + ChaveTitulo(cfe.infCFe.ID));
  const double W = std::floor(r.ContentWidth());
  const bool homologacao = cfe.ide.tpAmb == dfeConversao::taHomologacao;
  const std::string doc = Apara(cfe.Dest.CNPJCPF);

  Coluna cab(r.AddBand("rlbCabecalho", BandKind::Title, 0), W);
  // A test receipt shows 000000 in place of its number; a real one is padded to six digits, so 123
  // prints as 000123.
  Cabecalho(*this, cab, W, cfe, "lTitExtrato", homologacao ? "000000" : ZerosEsquerda(std::to_string(cfe.ide.nCFe), 6));
  cab.Espaco(7);
  if (homologacao) Teste(cab);
  // The consumer goes into the header only without the lateral panel, since Rodape writes it
  // beside the QR code otherwise. An unidentified consumer gets the block only if
  // ImprimeCPFNaoInformado is on.
  if (!ImprimeQRCodeLateral && (!doc.empty() || ImprimeCPFNaoInformado)) {
    cab.Pontilhado();
    cab.Texto("lCPF_CNPJ", TextoConsumidor(doc), Px(9));
    if (!Apara(cfe.Dest.xNome).empty()) cab.Texto("lNomeConsumidor", "Razão Social/Nome: " + cfe.Dest.xNome, Px(9));
    cab.Pontilhado();
  }
  if (!resumido) {
    cab.Texto("lLegenda", "#|COD|DESC|QTD|UN| VL UN R$|(VLTR R$)*| VL ITEM R$", Px(9));
    cab.Pontilhado();
  }
  cab.Fecha();

  if (!resumido) {
    // Measured once before the loop, as it does not depend on the item.
    const int largura = LarguraLinhaItem();
    for (int i = 0; i < cfe.Det.Count(); ++i) {
      const auto& det = cfe.Det[i];
      const auto& p = det.Prod;
      Coluna it(r.AddBand("rlbItem", BandKind::Detail, 0), W);
      // The EAN is used when the option is on and the product has one; otherwise the internal code
      // is printed.
      const std::string codigo = !Apara(p.cEAN).empty() && ImprimeCodigoEan ? Apara(p.cEAN) : Apara(p.cProd);
      // Fuel prices always show three decimals; other items follow the configured mask.
      const std::string mascara = p.EhCombustivel ? ",0.000" : CasasDecimais().MaskvUnCom;
      const std::string unitario = FormatarFloat(mascara, p.vUnCom);
      const std::string tributo =
          det.Imposto.vItem12741 > 0 ? " (" + FormatarValor(det.Imposto.vItem12741.ToDouble()) + ") " : "";
      const std::string qtd = FormatarQuantidade(p.qCom.ToDouble(), false);
      std::string texto;
      if (ImprimeEmUmaLinha) {
        const std::string linha = codigo + " [DesProd] " + qtd + " " + Apara(p.uCom) + " X " + unitario + tributo;
        // What is left for the description once code, quantity, unit, price and tax are placed,
        // counted in code points.
        const int resta = largura - static_cast<int>(U32(linha).size());
        std::u32string desc = U32(Apara(p.xProd));
        // With no room left the description is dropped, and the check also keeps a negative number
        // from becoming a huge size in resize. Otherwise resize cuts a long name or pads a short
        // one: with 10 characters, "Café" gets six blanks, so the quantity starts right after the
        // reserved space.
        if (resta <= 0) {
          desc.clear();
        } else {
          desc.resize(static_cast<std::size_t>(resta), U' ');
        }
        texto = SubstituirTodos(linha, "[DesProd]", U8(desc));
      } else {
        texto = codigo + " " + Apara(p.xProd);
        if (!Apara(det.infAdProd).empty()) texto += "-" + SubstituirTodos(det.infAdProd, ";", "\n");
        // The trailing bars are stretch points that pull the values leftwards. With 43 characters,
        // "2|UN X 5,00|||" has 10 letters and 33 blanks in four runs of 8, 8, 8 and 9, so 25 of
        // them end up after the price.
        texto += "\n" + JustificarLinha(qtd + "|" + Apara(p.uCom) + " X " + unitario + "|" + tributo + "|" + "|", largura);
      }
      const report::Font f = Px(9);
      it.band().Label("lSequencia", 0, 0, 18, report::LineHeight(f), ZerosEsquerda(std::to_string(det.nItem), 3), f);
      Element& m = it.band().Memo("mLinhaItem", 18, 0, 224, report::LineHeight(f), texto, f);
      m.autoGrow = true;
      const double altura = report::WrapText(texto, f, 224).size() * report::LineHeight(f);
      // Puts the item total on the last line of the wrapped text: with three lines of 10 px it
      // sits at y = 20. Its x of 242 is the 18 px sequence number plus the 224 px text.
      it.band().Label("lTotalItem", 242, altura - report::LineHeight(f), W - 242, report::LineHeight(f),
                      FormatarValor(p.vProd.ToDouble()), f, Align::Right);
      // The label and memo were placed on the band directly, so the column has to be moved past
      // them before `linha` adds rows.
      it.Espaco(altura);
      bool extra = false;
      auto linha = [&](const std::string& rotulo, const std::string& valor) {
        it.Valor("lValorItem", rotulo, valor, f);
        extra = true;
      };
      if (ImprimeDescAcrescItem) {
        // The amounts are tested as positive, and the sign on paper comes from the mask: a
        // discount of 2 uses "-,0.00".
        if (p.vDesc > 0) linha("desconto sobre item", FormatarFloat("-,0.00", p.vDesc.ToDouble()));
        if (p.vOutro > 0) linha("acréscimo sobre item", FormatarFloat("+,0.00", p.vOutro.ToDouble()));
        if (p.vRatDesc > 0) linha("rateio de desconto sobre subtotal", FormatarFloat("-,0.00", p.vRatDesc.ToDouble()));
        if (p.vRatAcr > 0) linha("rateio de acréscimo sobre subtotal", FormatarFloat("+,0.00", p.vRatAcr.ToDouble()));
      }
      const auto& iss = det.Imposto.ISSQN;
      // The ISSQN lines do not depend on ImprimeDescAcrescItem, and the tax base is shown only
      // together with a deduction.
      if (iss.vDeducISSQN > 0) {
        linha("Dedução para ISSQN", FormatarFloat("-,0.00", iss.vDeducISSQN.ToDouble()));
        linha("Base de cálculo ISSQN", FormatarValor(iss.vBC.ToDouble()));
      }
      // The gap separates an item with extra rows from the next one, so the last item does not get
      // it.
      if (extra && i + 1 < cfe.Det.Count()) it.Espaco(6);
      it.Fecha();
    }
  }

  Coluna tot(r.AddBand("rlbTotais", BandKind::Summary, 0), W);
  if (!resumido) tot.Espaco(7);
  const auto& t = cfe.Total;
  // Net effect of item surcharges and discounts. A vOutro of 1 and a vDesc of 3 give -2, printed
  // with the "-" mask and the absolute value, so the sign does not appear twice. If they cancel
  // out, the line is left out.
  const double difItem = (t.ICMSTot.vOutro - t.ICMSTot.vDesc).ToDouble();
  const bool subtotal = t.DescAcrEntr.vDescSubtot != 0 || t.DescAcrEntr.vAcresSubtot != 0;
  const report::Font f11 = Px(11);
  // The gross total appears only when some adjustment makes it worth comparing with the final
  // total.
  if (difItem != 0 || subtotal) tot.Valor("lTotalBruto", "Total Bruto de Itens", FormatarValor(t.ICMSTot.vProd.ToDouble()), f11);
  if (difItem != 0)
    tot.Valor("lDescAcresItem", "Total de descontos / acréscimos sobre item",
              FormatarFloat(difItem > 0 ? "+,0.00" : "-,0.00", std::fabs(difItem)), f11);
  if (t.DescAcrEntr.vDescSubtot > 0)
    tot.Valor("lDescSubtot", "Desconto sobre subtotal", FormatarFloat("-,0.00", t.DescAcrEntr.vDescSubtot.ToDouble()), f11);
  if (t.DescAcrEntr.vAcresSubtot > 0)
    tot.Valor("lAcresSubtot", "Acréscimo sobre subtotal", FormatarFloat("+,0.00", t.DescAcrEntr.vAcresSubtot.ToDouble()),
              f11);
  tot.Valor("lTotal", "TOTAL R$", FormatarValor(t.vCFe.ToDouble()), Px(13, true));
  tot.Espaco(6);
  for (int i = 0; i < cfe.Pagto.Count(); ++i)
    tot.Valor("lPagamento", dfeConversao::CodigoMPToDescricao(cfe.Pagto[i].cMP), FormatarValor(cfe.Pagto[i].vMP.ToDouble()), f11);
  if (cfe.Pagto.vTroco > 0) tot.Valor("lTroco", "Troco R$", FormatarValor(cfe.Pagto.vTroco.ToDouble()), Px(13));

  std::vector<std::string> obsFisco;
  // The Simples Nacional notice comes before the notes stored in the sale, and the gap below is
  // added only if the list has entries.
  if (cfe.Emit.cRegTrib == dfeConversao::RTSimplesNacional)
    obsFisco.emplace_back("ICMS a ser recolhido conforme LC 123/2006 - Simples Nacional");
  for (int i = 0; i < cfe.obsFisco.Count(); ++i)
    obsFisco.push_back(cfe.obsFisco[i].xCampo + "-" + cfe.obsFisco[i].xTexto);
  if (!obsFisco.empty()) tot.Espaco(6);
  for (const auto& o : obsFisco) tot.Texto("lObsFisco", o, Px(9));

  const auto& e = cfe.Entrega;
  // The parts are joined just to see whether an address was given. UF is not part of the test, as
  // it is printed only after a city.
  if (!(Apara(e.xLgr) + Apara(e.nro) + Apara(e.xCpl) + Apara(e.xBairro) + Apara(e.xMun)).empty()) {
    std::string ent = "ENDEREÇO DE ENTREGA: " + e.xLgr;
    if (!e.nro.empty()) ent += ", " + e.nro;
    if (!e.xCpl.empty()) ent += " " + e.xCpl;
    if (!e.xBairro.empty()) ent += " " + e.xBairro;
    if (!e.xMun.empty()) ent += " " + e.xMun + "-" + e.UF;
    tot.Espaco(6);
    tot.Texto("lEntrega", ent, Px(9));
  }

  const bool lei = t.vCFeLei12741 > 0;
  if (!cfe.InfAdic.infCpl.empty() || (ImprimeMsgOlhoNoImposto && lei)) {
    tot.Espaco(6);
    tot.Texto("lTitObsContrib", "OBSERVAÇÕES DO CONTRIBUINTE", Px(9));
    // A ";" in the stored text marks a line break, as in the item notes.
    tot.Texto("mObsContrib", SubstituirTodos(cfe.InfAdic.infCpl, ";", "\n"), Px(9, true, "Courier New"));
    if (lei) {
      tot.Texto("lTitLei12741", "Valor aproximado dos Tributos deste Cupom", Px(9, true));
      tot.Valor("lValLei12741", "(Conforme Lei Fed. 12.741/2012)", FormatarValor(t.vCFeLei12741.ToDouble()), Px(9, true));
    }
    // The asterisk note is left to Rodape when the QR panel is lateral, and a summary has no item
    // legend for it to explain.
    if (!resumido && !ImprimeQRCodeLateral) tot.Texto("lNotaTributos", kNotaTributos, Px(7));
  }
  tot.Fecha();

  Coluna rod(r.AddBand("rlbRodape", BandKind::Summary, 0), W);
  Documento d = DaVenda(cfe);
  Rodape(*this, rod, W, d, 9, "");
  rod.Solida();
  Creditos(*this, rod);
  rod.Fecha();
  return r;
}

// Puts two documents on one receipt: the cancelled sale first, then the cancellation with its own
// key, barcodes and QR code. The issuer, consumer and total in the header come from the sale, as
// does the test of the environment.
report::Report TSATExtratoPdf::rlCancelamento(const sat::TCFe& cfe, const sat::TCFeCanc& canc) const {
  report::Report r = NovoRelatorio("CFeCan-" + ChaveTitulo(canc.infCFe.ID));
  const double W = std::floor(r.ContentWidth());
  const bool homologacao = cfe.ide.tpAmb == dfeConversao::taHomologacao;
  const std::string doc = Apara(cfe.Dest.CNPJCPF);

  Coluna cab(r.AddBand("rlbCabecalhoCanc", BandKind::Title, 0), W);
  Cabecalho(*this, cab, W, cfe, "lTitExtratoCanc", homologacao ? "000000" : std::to_string(canc.ide.nCFe));
  cab.Texto("lCancelamento", "CANCELAMENTO", Px(11, true), Align::Center);
  cab.Espaco(7);
  if (homologacao) Teste(cab);
  cab.Texto("lTitCancelado", "DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO", Px(9, true), Align::Center);
  if (!ImprimeQRCodeLateral && (!doc.empty() || ImprimeCPFNaoInformado))
    cab.Texto("lCPF_CNPJCanc", TextoConsumidor(doc), Px(9));
  const double y = cab.y();
  // Title and value share a row, meeting in the middle. They are placed directly on the band, so
  // the column is moved on by hand afterwards.
  cab.band().Label("lTitTotalCanc", 0, y, W / 2, report::LineHeight(Px(11, true)), "TOTAL R$   ", Px(11, true),
                   Align::Right);
  cab.band().Label("lTotalCanc", W / 2, y, W / 2, report::LineHeight(Px(11, true)),
                   FormatarValor(cfe.Total.vCFe.ToDouble()), Px(11, true));
  cab.Espaco(report::LineHeight(Px(11, true)));
  cab.Fecha();

  Coluna rod(r.AddBand("rlbRodapeCanc", BandKind::Summary, 0), W);
  Documento venda = DaVenda(cfe);
  // Keeps the app message and the tax note out of the panel; the message follows below it, in the
  // right half.
  venda.comNota = false;
  // The suffixes "Venda" and "Canc" keep the element names of the two footers distinct.
  Rodape(*this, rod, W, venda, 10, "Venda");
  if (ImprimeQRCodeLateral) rod.Texto("lMsgAppQRCodeVenda", MsgAppQRCode, Px(7), Align::Left, std::trunc(W / 2));
  rod.Pontilhado();
  rod.Texto("lTitCancelamento", "DADOS DO CUPOM FISCAL ELETRÔNICO DE CANCELAMENTO", Px(8, true), Align::Center);
  Documento c;
  c.ID = canc.infCFe.ID;
  c.CPF_CNPJ = canc.Dest.CNPJCPF;
  c.assinatura = canc.ide.assinaturaQRCODE;
  c.nserieSAT = canc.ide.nserieSAT;
  c.emissao = canc.ide.dEmi() + canc.ide.hEmi();
  c.vCFe = canc.Total.vCFe.ToDouble();
  // The consumer was already shown with the sale, so the second panel leaves it out.
  c.comConsumidor = false;
  c.comNota = false;
  Rodape(*this, rod, W, c, 10, "Canc");
  rod.Solida();
  Creditos(*this, rod);
  rod.Fecha();
  return r;
}

void TSATExtratoPdf::Imprimir() {
  // Holds a reference to FStream and clears it on every way out, early returns and exceptions
  // included, so a later print cannot write to a stream that is gone.
  struct Limpa {
    std::ostream*& s;
    ~Limpa() { s = nullptr; }
  } limpa{FStream};
  const bool cancelamento = LayOut() == lCancelamento;
  // SetDocumentos must have run before, as the pointers are dereferenced unchecked. CFeCanc is
  // touched only for the cancellation layout, the case in which SetDocumentos fills it.
  const report::Report r = cancelamento ? rlCancelamento(*CFe(), *CFeCanc()) : rlVenda(*CFe(), LayOut() == lResumido);
  if (Filtro == fiNenhum) {
    if (MostraPreview) {
      report::Preview({&r}, r.title);
      return;
    }
    report::PrintOptions o;
    // A zero or negative copy count is passed on as 0.
    o.copies = NumCopias() > 0 ? NumCopias() : 0;
    o.printer = Impressora;
    o.showDialog = MostraSetup;
    o.jobTitle = r.title;
    report::Print({&r}, o);
    return;
  }
  if (Filtro == fiSVG || Filtro == fiPNG) return;
  const std::string extensao = Filtro == fiPDF ? ".pdf" : ".html";
  auto html = [&](std::ostream& out) {
    // One file holding every page as an embedded image.
    out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << r.title << "</title></head><body>\n";
    for (const QImage& pagina : report::RenderImages(r, 96)) {
      // Each page is encoded as PNG in memory and written as base64, so the HTML needs no image
      // files beside it.
      QByteArray png;
      QBuffer b(&png);
      b.open(QIODevice::WriteOnly);
      pagina.save(&b, "PNG");
      out << "<img src=\"data:image/png;base64," << png.toBase64().constData() << "\"><br>\n";
    }
    out << "</body></html>\n";
  };
  // The stream output is a PDF; ComStream has set Filtro to fiPDF before coming here.
  if (FStream) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    report::RenderPdf({&r}, buf);
    FStream->write(bytes.constData(), bytes.size());
    return;
  }
  // Without a document name the report title is used, and a bare file name is placed under
  // PathPDF. A name that has a folder keeps it.
  std::filesystem::path arquivo(NomeDocumento().empty() ? r.title : NomeDocumento());
  if (!arquivo.has_parent_path()) arquivo = std::filesystem::path(PathPDF()) / arquivo;
  std::filesystem::create_directories(arquivo.parent_path());
  // Replaces an extension already present, so "recibo.txt" is saved as "recibo.pdf".
  arquivo.replace_extension(extensao);
  if (Filtro == fiPDF) {
    report::RenderPdf({&r}, arquivo.string());
  } else {
    std::ostringstream out;
    html(out);
    qv::text::GravaArquivo(arquivo, out.str());
  }
  // Recorded after the write, so a failed save does not leave the component pointing at a file
  // that was not made.
  SetArquivoPDF(arquivo.string());
}

void TSATExtratoPdf::ComStream(std::ostream& AStream, const std::function<void()>& imprimir) {
  const TSATExtratoFiltro antes = Filtro;
  Filtro = fiPDF;
  try {
    imprimir();
  } catch (...) {
    // Imprimir clears FStream itself, but the base method may throw after storing the stream and
    // before Imprimir starts, for example when MotorSAT is missing.
    Filtro = antes;
    FStream = nullptr;
    throw;
  }
  Filtro = antes;
  FStream = nullptr;
  (void)AStream;
}

// The qualified call runs the base version, which selects the document; an unqualified one would
// be virtual and call this method again. The other print methods follow the same two steps.
void TSATExtratoPdf::ImprimirExtrato(const sat::TCFe* ACFe) {
  TSATExtratoReportClass::ImprimirExtrato(ACFe);
  Imprimir();
}
void TSATExtratoPdf::ImprimirExtratoResumido(const sat::TCFe* ACFe) {
  TSATExtratoReportClass::ImprimirExtratoResumido(ACFe);
  Imprimir();
}
void TSATExtratoPdf::ImprimirExtratoCancelamento(const sat::TCFe* ACFe, const sat::TCFeCanc* ACFeCanc) {
  TSATExtratoReportClass::ImprimirExtratoCancelamento(ACFe, ACFeCanc);
  Imprimir();
}
void TSATExtratoPdf::ImprimirExtrato(std::ostream& AStream, const sat::TCFe* ACFe) {
  // The base call sits inside the lambda because it stores the stream in FStream, and ComStream
  // has to clean up if it throws.
  ComStream(AStream, [&] {
    TSATExtratoReportClass::ImprimirExtrato(AStream, ACFe);
    Imprimir();
  });
}
void TSATExtratoPdf::ImprimirExtratoResumido(std::ostream& AStream, const sat::TCFe* ACFe) {
  ComStream(AStream, [&] {
    TSATExtratoReportClass::ImprimirExtratoResumido(AStream, ACFe);
    Imprimir();
  });
}
void TSATExtratoPdf::ImprimirExtratoCancelamento(std::ostream& AStream, const sat::TCFe* ACFe,
                                                        const sat::TCFeCanc* ACFeCanc) {
  ComStream(AStream, [&] {
    TSATExtratoReportClass::ImprimirExtratoCancelamento(AStream, ACFe, ACFeCanc);
    Imprimir();
  });
}

}  // namespace printouts
