/*
 * Turns the engine's titles into a report of drawn bands. Montar sets the page, then walks the
 * list: Preencher works out a title's texts, and a Montador method places them in the bands of the
 * chosen layout. The compensation slip is one grid, DesenharFicha, fed by a Ficha that FichaComum
 * fills and the layout then adjusts. Pincel converts millimetres inside a band to report pixels.
 * Bands are added from top to bottom with fixed heights, so a part that grows must still fit its
 * band. Titulo, Indice and MensagemPadrao on the form change with each title.
 */
#include "bankslips/impressao/BoletoFCPdfFr.h"

#include "bankslips/Banco.h"
#include "bankslips/BancoClass.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/impressao/BoletoFCPdf.h"
#include "platform/report/Report.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

#include <algorithm>
#include <cctype>

namespace qv::boleto {

namespace campos {

// Pads the bank number to three digits and writes a digit above 9 as X: 1 and 9 give "001-9", 33
// and 10 give "033-X".
std::string CodigoBanco(int numero, int digito) {
  std::string n = std::to_string(numero);
  if (n.size() < 3) n.insert(0, 3 - n.size(), '0');
  return n + "-" + (digito > 9 ? std::string("X") : std::to_string(digito));
}

// With `guardado`, zero or a negative amount gives an empty text and the box prints blank. Without
// it the amount is formatted as it stands, zero included.
std::string Valor(qv::data::Currency v, bool guardado) {
  if (guardado && v <= qv::data::Currency()) return {};
  return v.Formata(2);
}

// The same guard as in Valor, for dates: a zero date gives an empty text with `guardado` and is
// passed to the formatter without it.
std::string Data(qv::data::Date d, bool guardado) {
  if (guardado && d.IsZero()) return {};
  return d.Formata("dd/mm/yyyy");
}

// Chooses the mask by the digits left once punctuation is gone: 14 get the CNPJ mask, any other
// count goes to the CPF formatter, and a document without digits gives nothing.
std::string DocumentoMascarado(std::string_view documento) {
  const std::string d = qv::text::SoDigitos(documento);
  if (d.empty()) return {};
  return d.size() == 14 ? qv::text::FormatarCNPJ(d) : qv::text::FormatarCPF(d);
}

std::string RotuloInscricao(TPessoaBoleto pessoa) {
  return pessoa == TPessoaBoleto::pFisica ? "CPF: " : pessoa == TPessoaBoleto::pJuridica ? "CNPJ: " : "DOC.: ";
}

// A separator belongs to the part it precedes, and goes with it when that part is blank. So "Rua
// A", " " + "10", " - " + "" and ", " + "Recife" give "Rua A 10, Recife", with no dangling dash.
// The first part that has text drops its separator too, so a missing street leaves nothing in
// front. Parts are trimmed before they are joined.
std::string JuntaEndereco(std::initializer_list<ParteEndereco> partes) {
  std::string out;
  for (const ParteEndereco& p : partes) {
    const std::string_view texto = qv::text::Apara(p.texto);
    if (texto.empty()) continue;
    if (!out.empty()) out += p.separador;
    out += texto;
  }
  return out;
}

// Gives nothing for a blank value, label included, so that JuntaEndereco drops the part. A bare
// "CEP: " would count as text and be printed.
std::string Rotulado(std::string_view rotulo, const std::string& valor) {
  return qv::text::Apara(valor).empty() ? std::string() : std::string(rotulo) + valor;
}

// The address in the form used for payer and guarantor alike: "Rua A 10 Sala 2 - Centro, Recife /
// PE - 50000-000".
std::string EnderecoA(const TPessoaEnderecoBoleto& p) {
  return JuntaEndereco({{"", p.Logradouro}, {" ", p.Numero}, {" ", p.Complemento}, {" - ", p.Bairro},
                        {", ", p.Cidade}, {" / ", p.UF}, {" - ", p.CEP}});
}

}  // namespace campos

namespace {

using report::Align;
using report::Band;
using report::Element;
using report::Font;
using report::MmToPx;

// What one title prints: every field rule applied once.
struct Campos {
  std::string logo, codBanco, linha, barras;
  // `vencimentoGuardado` is blank for a title without a due date, while `vencimento` goes through
  // the formatter regardless; each layout picks the one it needs.
  std::string vencimento, vencimentoGuardado, dataDoc, dataProc, numDoc, espDoc, espMod, aceite, usoBanco;
  std::string carteira, carteiraTitulo, codCedente, nossoNumero, local, cip;
  qv::data::Currency valor;
  std::string beneficiario, nomeBenef, docBenef, pagador, docPagador, avalista, endAvalista, nomeAvalista;
  // Name and document on one line. The two forms differ in the separator and in how the CPF or
  // CNPJ label is chosen.
  std::string pagadorForma1, pagadorForma2;
  // The A to E addresses hold the same data with different separators, order and line breaks. A
  // layout depends on the exact shape, so changing one changes every part that prints it.
  std::string endPagA, endPagB, endPagC, endPagD, endPagE;
  std::string endBenA, endBenB, endBenC, endBenD, endBenE;
  std::vector<std::string> instrucoes, orientacoes, detalhamento;
  std::string pix, logoEmp, softwareHouse;
  bool cipVisivel = false;
};

std::string Pad3(int v) {
  std::string s = std::to_string(v);
  if (s.size() < 3) s.insert(0, 3 - s.size(), '0');
  return s;
}

// Collects what the drawing code needs from title, bank and beneficiary, so the layouts only place
// text. It also rewrites the form's MensagemPadrao. It runs before any band of the title is added,
// and an exception here abandons the whole report, earlier titles included.
Campos Preencher(TBoletoFCPdfFr& fr, const TTitulo& t) {
  TMotorBoleto& c = t.MotorBoleto();
  TBancoBoleto& banco = c.Banco();
  const TCedente& ced = c.Cedente();
  Campos f;
  fr.BoletoFC.CarregaLogo(f.logo, banco.Numero());
  f.codBanco = campos::CodigoBanco(banco.Numero(), banco.Digito());
  // The barcode has to come first, as the digitable line is built from it.
  f.barras = banco.MontarCodigoBarras(t);
  f.linha = banco.MontarLinhaDigitavel(f.barras, &t);
  f.vencimento = campos::Data(t.Vencimento());
  f.vencimentoGuardado = campos::Data(t.Vencimento(), true);
  f.dataDoc = campos::Data(t.DataDocumento);
  // A title without a processing date shows today's date, so the same title printed on another day
  // can show a different one.
  f.dataProc = campos::Data(t.DataProcessamento.IsZero() ? qv::data::Date::Hoje() : t.DataProcessamento);
  f.numDoc = t.NumeroDocumento;
  f.espDoc = t.EspecieDoc;
  // A blank currency kind falls back to "R$".
  f.espMod = std::string(qv::text::Apara(t.EspecieMod));
  if (f.espMod.empty()) f.espMod = "R$";
  f.aceite = fr.BoletoFC.DefineAceiteImpressao(t);
  f.usoBanco = t.UsoBanco;
  f.carteira = banco.MontarCampoCarteira(t);
  f.carteiraTitulo = t.Carteira();
  f.codCedente = banco.MontarCampoCodigoCedente(t);
  f.nossoNumero = banco.MontarCampoNossoNumero(t);
  f.local = t.LocalPagamento;
  f.cip = banco.CIP;
  // The CIP box appears for these two collection types; CarneA5 turns it on by itself for any
  // bank.
  f.cipVisivel = banco.TipoCobranca() == TTipoCobranca::cobBradesco ||
                 banco.TipoCobranca() == TTipoCobranca::cobBradescoSICOOB;
  f.valor = t.ValorDocumento();
  f.nomeBenef = ced.Nome;
  f.docBenef = ced.CNPJCPF();
  f.beneficiario = ced.Nome + " - " + campos::RotuloInscricao(ced.TipoInscricao) + ced.CNPJCPF();
  f.pagador = t.Sacado.NomeSacado;
  f.docPagador = campos::DocumentoMascarado(t.Sacado.CNPJCPF);
  // Here the label follows the person type: a legal entity gets "CNPJ: ", any other type "CPF: ".
  // The next form goes by the length of the stored document instead, where 11 bare digits read as
  // CPF and 14 as CNPJ.
  f.pagadorForma1 = f.pagador + "  " + (t.Sacado.Pessoa == TPessoaBoleto::pJuridica ? "CNPJ: " : "CPF: ") + f.docPagador;
  f.pagadorForma2 = f.pagador + " - " + (t.Sacado.CNPJCPF.size() < 12 ? "CPF: " : "CNPJ: ") + f.docPagador;
  const TSacadoAvalista& av = t.Sacado.SacadoAvalista;
  f.nomeAvalista = av.NomeAvalista;
  // Without a guarantor's name, its document and address are not printed either: both texts stay
  // empty.
  if (!av.NomeAvalista.empty()) {
    f.avalista = av.NomeAvalista + " - " + campos::RotuloInscricao(av.Pessoa) + " " +
                 campos::DocumentoMascarado(av.CNPJCPF);
    f.endAvalista = campos::EnderecoA(av);
  }
  const TSacado& s = t.Sacado;
  f.endPagA = campos::EnderecoA(s);
  using campos::JuntaEndereco;
  using campos::Rotulado;
  // The line break belongs to the CEP part: "Rua A 10", then on a new line "CEP: 50000-000,
  // Centro, Recife PE". Without a CEP the break goes too, and the district follows the street
  // after a comma. The C form is the same address on a single line.
  f.endPagB = JuntaEndereco({{"", s.Logradouro}, {" ", s.Numero}, {"", s.Complemento}, {"\n", Rotulado("CEP: ", s.CEP)},
                             {", ", s.Bairro}, {", ", s.Cidade}, {" ", s.UF}});
  f.endPagC = JuntaEndereco({{"", s.Logradouro}, {" ", s.Numero}, {"", s.Complemento}, {"  ", Rotulado("CEP: ", s.CEP)},
                             {", ", s.Bairro}, {", ", s.Cidade}, {" ", s.UF}});
  f.endPagD = JuntaEndereco({{"", s.Logradouro}, {" ", s.Numero}, {" ", s.Complemento}, {" ", s.Bairro}, {"\n", s.CEP},
                             {" ", s.Cidade}, {" ", s.UF}});
  f.endPagE = JuntaEndereco({{"", s.Logradouro}, {",", s.Numero}, {", ", s.Complemento}, {", ", s.Bairro},
                             {", ", s.Cidade}, {"- ", s.UF}, {"- ", s.CEP}});
  f.endBenA = JuntaEndereco({{"", ced.Logradouro}, {",", ced.NumeroRes}, {" ", ced.Complemento}, {" ", ced.Bairro},
                             {", ", ced.Cidade}, {"/", ced.UF}, {" ", ced.CEP}, {" ", Rotulado("Fone: ", ced.Telefone)}});
  f.endBenB = JuntaEndereco({{"", ced.Logradouro}, {" ", ced.NumeroRes}, {" ", ced.Complemento}, {" ", ced.Bairro},
                             {" ", ced.Cidade}, {" ", ced.UF}, {" ", ced.CEP}});
  f.endBenC = JuntaEndereco({{"", ced.Logradouro}, {" ", ced.NumeroRes}, {" ", ced.Complemento},
                             {"  ", Rotulado("CEP: ", ced.CEP)}, {",  ", ced.Bairro}, {", ", ced.Cidade}, {" ", ced.UF}});
  f.endBenD = JuntaEndereco({{"", ced.Logradouro}, {" ", ced.NumeroRes}, {" ", ced.Complemento},
                             {" ", Rotulado("CEP: ", ced.CEP)}, {", ", ced.Bairro}, {", ", ced.Cidade}, {" ", ced.UF}});
  f.endBenE = JuntaEndereco({{"", ced.Logradouro}, {" ", ced.NumeroRes}, {" - ", ced.Complemento}, {" ", ced.Bairro},
                             {", ", ced.Cidade}, {" / ", ced.UF}, {" - ", ced.CEP}});
  // Assigned afresh from the title for each slip before the engine gets to add its standard
  // messages. If the list were kept between titles, one payer's messages would run on into the
  // next slip.
  fr.MensagemPadrao = t.Mensagem;
  c.AdicionarMensagensPadroes(t, fr.MensagemPadrao);
  f.instrucoes = fr.MensagemPadrao;
  f.orientacoes = banco.OrientacoesBanco();
  f.detalhamento = t.Detalhamento;
  const TBoletoPIXQRCode& qr = const_cast<TTitulo&>(t).QrCode();
  // A slip the bank gave a Pix location to prints its code, or is not printed: a slip without it would seem
  // to the payer to carry none.
  if (qr.emv.empty() && !qr.falta.empty())
    throw EBoletoException(qr.falta + " (título " + (t.NumeroDocumento.empty() ? t.NossoNumero() : t.NumeroDocumento) +
                               ")");
  // Trimmed, so a code made of spaces counts as none: the grid then reserves no room for it and QR
  // hides its element.
  f.pix = std::string(qv::text::Apara(qr.emv));
  f.logoEmp = t.ArquivoLogoEmp;
  f.softwareHouse = fr.BoletoFC.SoftwareHouse;
  return f;
}

// Joins lines with a line break between them. The break is added once some text has been gathered,
// so empty lines at the start leave no gap, while empty lines further on are kept.
std::string Juntar(const std::vector<std::string>& linhas) {
  std::string s;
  for (const auto& l : linhas) s += (s.empty() ? "" : "\n") + l;
  return s;
}

// Drawing in millimetres from an origin inside a band.
struct Pincel {
  // Held by reference: copies of a Pincel have their own origin but draw into the same band.
  Band& b;
  // The origin in millimetres, added to every coordinate before conversion. A negative x therefore
  // reaches left of the origin, as the rotated software house text does.
  double ox = 0, oy = 0;

  // Adds a label without a name and returns it, so that the caller can set a name or a rotation on
  // the spot. minPt is set three points under the asked size but not under 4: 7.5 gives 4.5, and 6
  // gives 4.
  Element& Texto(double x, double y, double w, double h, const std::string& t, double pt, bool bold = false,
                 Align a = Align::Left, const char* familia = "Arial") {
    Font f;
    f.family = familia;
    f.pt = pt;
    f.bold = bold;
    Element& e = b.Label("", MmToPx(ox + x), MmToPx(oy + y), MmToPx(w), MmToPx(h), t, f, a);
    e.minPt = std::max(4.0, pt - 3);
    return e;
  }
  // A caption sits at the top of its cell, 0.6 mm in from either side.
  Element& Legenda(double x, double y, double w, const std::string& t, double pt = 6) {
    return Texto(x + 0.6, y + 0.2, w - 1.2, 2.6, t, pt);
  }
  // Sets the value against the bottom of the cell, leaving the top to the caption. Type height is
  // taken as 0.42 mm per point: 8 pt in a 7 mm cell starts 2.84 mm down, is 3.96 mm high and ends
  // 0.2 mm above the lower edge.
  Element& Valor(double x, double y, double w, double h, const std::string& t, double pt = 8, bool bold = false,
                 Align a = Align::Left) {
    return Texto(x + 0.8, y + h - pt * 0.42 - 0.8, w - 1.6, pt * 0.42 + 0.6, t, pt, bold, a);
  }
  // Used for texts that may take several lines, such as addresses and messages joined with line
  // breaks.
  Element& Memo(double x, double y, double w, double h, const std::string& t, double pt = 7,
                const char* familia = "Arial", bool bold = false) {
    Font f;
    f.family = familia;
    f.pt = pt;
    f.bold = bold;
    return b.Memo("", MmToPx(ox + x), MmToPx(oy + y), MmToPx(w), MmToPx(h), t, f);
  }
  void H(double x, double y, double w, double pen = 1) { b.Line(MmToPx(ox + x), MmToPx(oy + y), MmToPx(ox + x + w), MmToPx(oy + y), pen); }
  void V(double x, double y, double h, double pen = 1) { b.Line(MmToPx(ox + x), MmToPx(oy + y), MmToPx(ox + x), MmToPx(oy + y + h), pen); }
  void Moldura(double x, double y, double w, double h) { b.Box(MmToPx(ox + x), MmToPx(oy + y), MmToPx(w), MmToPx(h)); }
  // The dotted line where the parts are cut from each other.
  void Corte(double x, double y, double w) {
    Element& e = b.Line(MmToPx(ox + x), MmToPx(oy + y), MmToPx(ox + x + w), MmToPx(oy + y));
    e.dotted = true;
  }
  void CorteVertical(double x, double y, double h) {
    Element& e = b.Line(MmToPx(ox + x), MmToPx(oy + y), MmToPx(ox + x), MmToPx(oy + y + h));
    e.dotted = true;
  }
  // Takes the picture's bytes. ImagemArquivo reuses it with no bytes and puts the file name in the
  // element's text instead.
  Element& Imagem(double x, double y, double w, double h, const std::string& bytes, const std::string& nome) {
    Element e;
    e.kind = report::ElementKind::Image;
    e.name = nome;
    e.x = MmToPx(ox + x);
    e.y = MmToPx(oy + y);
    e.w = MmToPx(w);
    e.h = MmToPx(h);
    e.imageData = bytes;
    return b.Add(std::move(e));
  }
  Element& ImagemArquivo(double x, double y, double w, double h, const std::string& arquivo, const std::string& nome) {
    Element& e = Imagem(x, y, w, h, {}, nome);
    e.text = arquivo;
    return e;
  }
  // The I2of5 of the 44 digits: `largura` millimetres of bars, 13 high, 1 mm of white each side.
  Element& Barras(double x, double y, double largura, const std::string& digitos) {
    Element e;
    e.kind = report::ElementKind::BarcodeITF;
    e.name = "imgCodigoBarras";
    e.x = MmToPx(ox + x);
    e.y = MmToPx(oy + y);
    e.w = MmToPx(largura + 2);
    e.h = MmToPx(13);
    e.barQuietMm = 1;
    e.text = digitos;
    return b.Add(std::move(e));
  }
  // The Pix QR code, hidden without a text.
  Element& QR(double x, double y, double lado, const std::string& emv) {
    Element e;
    e.kind = report::ElementKind::QRCode;
    e.name = "imgQrCodePix";
    e.x = MmToPx(ox + x);
    e.y = MmToPx(oy + y);
    e.w = e.h = MmToPx(lado);
    e.quietZone = 1;
    e.text = emv;
    e.visible = !emv.empty();
    return b.Add(std::move(e));
  }
};

// The compensation-slip grid every layout shares, and the payer's receipt drawn on it.
struct Ficha {
  // Captions carry defaults, and a layout overwrites those it words differently. The data fields
  // start empty and are filled by FichaComum.
  std::string topo;  // the digitable line, or the receipt's title
  bool topoTitulo = false;
  std::string capLocal = "Local de Pagamento", capVenc = "Vencimento", capBenef = "Beneficiário";
  std::string capCodCedente = "Agência / Código Beneficiário";
  std::string capDataDoc = "Data do Documento", capNumDoc = "Número do Documento", capEspDoc = "Espécie Doc.";
  std::string capAceite = "Aceite", capDataProc = "Data do Processamento", capNosso = "Nosso Número";
  std::string capUso = "Uso do Banco", capCarteira = "Carteira", capEspecie = "Espécie Moeda";
  std::string capQuant = "Quantidade", capValorQ = "Valor", capValor = "( = ) Valor do Documento";
  std::string capInstr;
  // One caption per box in the value column. The instruction row grows with their count and keeps
  // the height of three boxes when there are fewer.
  std::vector<std::string> caixas;
  std::string capPagador = "Pagador", capDocPagador = "CPF / CNPJ";
  bool avalistaDuasLinhas = false;  // "Beneficiário" over "Final:"
  std::string capAvalista = "Beneficiário Final:";
  std::string capAutentic = "Autenticação Mecânica - Ficha de Compensação";
  std::string entreQuantValor;  // the booklet's small "x"

  std::string logo, codBanco, local, venc, benef, endBenef, codCed, dataDoc, numDoc, espDoc, aceite, dataProc, nosso;
  std::string uso, carteira, especie, quant, valorQ, valor, pagador, endPagador, docPagador, avalista, endAvalista;
  std::vector<std::string> instr;
  // False prints the "Uso do Banco" caption with an empty box.
  bool mostraUso = true;
  // True splits the first column of the fifth row to make room for `valorCip`.
  bool cip = false;
  std::string valorCip;
  // Empty means no barcode and a shorter foot, which is how the payer's receipt uses the same
  // grid.
  std::string barras;
  double larguraBarras = 103;
  double margemBarras = 0;
  // Empty means no QR code, and the instructions get the full width.
  std::string pix;
  double ptBenefEnd = 6.5;
};

// Draws `f` at (x, y), `w` wide, rows and type scaled by `s`; returns the height used in millimetres.
double DesenharFicha(Pincel p, double x, double y, double w, const Ficha& f, double s = 1) {
  // Pincel arrives by value, so moving its origin does not disturb the caller's. From here on
  // coordinates are relative to the grid's top left corner.
  p.ox += x;
  p.oy += y;
  // Rows shrink by the full scale, type only down to 0.72. At 0.92 both follow; at the roll's
  // 0.695 rows use 0.695 and type 0.72, so captions are 4.32 pt. Going much smaller would make the
  // text outgrow its rows.
  const double k = std::max(0.72, std::min(1.0, s));  // type shrinks with the rows, to a legible floor
  const double cap = 6 * k, val = 7.5 * k;
  // The value column takes a quarter of the width, at most 48 mm: a 200 mm slip has 152 + 48, the
  // booklet's 156 mm slip 117 + 39.
  const double rw = std::min(48.0, w * 0.25);  // the right column of values
  const double lw = w - rw;
  // The top of the current row. Everything in a row is drawn from it before it moves on.
  double yy = 0;
  // Unlike Pincel's Legenda, this caption follows the scaled type size.
  auto legenda = [&](double cx, double cy, double cw, const std::string& t) {
    return &p.Texto(cx + 0.6, cy + 0.2, cw - 1.2, cap * 0.43, t, cap);
  };
  // Row 1: logo, bank code, digitable line or title.
  const double h1 = 9 * s;
  p.Imagem(0, 0.5, 36, h1 - 1, f.logo, "imgBancoLogo");
  p.V(37, 1, h1 - 1, 2);
  p.Texto(37.5, 1, 16, h1 - 1.5, f.codBanco, 13 * k, true, Align::Center).name = "txtCodigoBanco";
  p.V(54, 1, h1 - 1, 2);
  // The digitable line and the receipt title share this place; size and element name tell them
  // apart.
  Element& topo = p.Texto(55, 1.5, w - 55, h1 - 2, f.topo, (f.topoTitulo ? 10 : 11) * k, true, Align::Right);
  topo.name = f.topoTitulo ? "txtTituloFicha" : "txtLinhaDigitavel";
  yy += h1;
  p.H(0, yy, w, 2);
  // Closes a row: moves down by its height, then rules the line beneath. It must come after the
  // row's contents, which would otherwise land one row too low.
  auto linha = [&](double h) {
    yy += h;
    p.H(0, yy, w);
  };
  // Row 2.
  const double h2 = 7.5 * s;
  legenda(0, yy, lw, f.capLocal);
  p.Memo(0.8, yy + cap * 0.45, lw - 1.6, h2 - cap * 0.45, f.local, 7 * k).name = "txtLocalPagamento";
  p.V(lw, yy, h2);
  legenda(lw, yy, rw, f.capVenc);
  p.Valor(lw, yy, rw, h2, f.venc, 9 * k, true, Align::Right).name = "txtVencimento";
  linha(h2);
  // Row 3.
  const double h3 = 8.5 * s;
  legenda(0, yy, lw, f.capBenef);
  // The name hangs from the caption and the address is set up from the row's lower edge, so a
  // larger `ptBenefEnd` narrows the gap between them.
  p.Texto(0.8, yy + cap * 0.45, lw - 1.6, 7 * k * 0.42, f.benef, 7 * k).name = "txtBeneficiario";
  if (!f.endBenef.empty())
    p.Texto(0.8, yy + h3 - f.ptBenefEnd * k * 0.42 - 0.3, lw - 1.6, f.ptBenefEnd * k * 0.42, f.endBenef,
            f.ptBenefEnd * k);
  p.V(lw, yy, h3);
  legenda(lw, yy, rw, f.capCodCedente);
  p.Valor(lw, yy, rw, h3, f.codCed, 8 * k, false, Align::Right);
  linha(h3);
  // Row 4.
  const double h4 = 7 * s;
  // Column edges as shares of the left part, used by this row and the next so that their rules
  // line up. For 152 mm they fall at 0, 28.88, 68.4, 91.2, 109.44 and 152; the last one is the
  // start of the value column.
  const double c[] = {0, lw * 0.19, lw * 0.45, lw * 0.6, lw * 0.72, lw};
  const std::string* caps4[] = {&f.capDataDoc, &f.capNumDoc, &f.capEspDoc, &f.capAceite, &f.capDataProc};
  const std::string* vals4[] = {&f.dataDoc, &f.numDoc, &f.espDoc, &f.aceite, &f.dataProc};
  // The two arrays are read by the same index, so their order must match. Index 3, "Aceite", is
  // the one centred.
  for (int i = 0; i < 5; ++i) {
    legenda(c[i], yy, c[i + 1] - c[i], *caps4[i]);
    p.Valor(c[i], yy, c[i + 1] - c[i], h4, *vals4[i], val, false, i == 3 ? Align::Center : Align::Left);
    p.V(c[i + 1], yy, h4);
  }
  legenda(lw, yy, rw, f.capNosso);
  p.Valor(lw, yy, rw, h4, f.nosso, 8 * k, false, Align::Right).name = "txtNossoNumero";
  linha(h4);
  // Row 5.
  const double h5 = 7 * s;
  const std::string* caps5[] = {&f.capUso, &f.capCarteira, &f.capEspecie, &f.capQuant, &f.capValorQ};
  const std::string* vals5[] = {&f.uso, &f.carteira, &f.especie, &f.quant, &f.valorQ};
  for (int i = 0; i < 5; ++i) {
    const double cx = c[i];
    double cw = c[i + 1] - c[i];
    // "Uso do Banco" keeps 55% of its column and CIP takes the rest: of 28.88 mm, 15.88 and 13.
    // Only `cw` changes; the closing rule still uses the column's own edge.
    if (i == 0 && f.cip) {
      cw *= 0.55;
      p.V(cx + cw, yy, h5);
      legenda(cx + cw, yy, c[1] - cx - cw, "CIP");
      p.Valor(cx + cw, yy, c[1] - cx - cw, h5, f.valorCip, val);
    }
    legenda(cx, yy, cw, *caps5[i]);
    if (i != 0 || f.mostraUso) p.Valor(cx, yy, cw, h5, *vals5[i], val);
    p.V(c[i + 1], yy, h5);
  }
  // Set just left of the rule between quantity and value, so it reads as the multiplication sign
  // between the two.
  if (!f.entreQuantValor.empty()) p.Texto(c[4] - 3.2, yy + h5 * 0.45, 2.4, 3, f.entreQuantValor, 6, false, Align::Center);
  legenda(lw, yy, rw, f.capValor);
  p.Valor(lw, yy, rw, h5, f.valor, 9 * k, true, Align::Right).name = "txtValorDocumento";
  linha(h5);
  // Row 6: instructions and the value boxes.
  const std::size_t n = std::max<std::size_t>(f.caixas.size(), 3);
  const double hc = 6 * s;
  const double h6 = hc * static_cast<double>(n);
  legenda(0, yy, lw, f.capInstr);
  // The code's side is the row height less 2 mm, held between 17 and 24: five boxes at full scale
  // leave 28 and give 24, four leave 22 and give 22. The lower bound keeps the code from shrinking
  // with the reduced slips.
  const double qr = f.pix.empty() ? 0 : std::min(24.0, std::max(17.0, h6 - 2));
  // The text gives up the code's width and 1 mm more, so the lines do not run under it.
  p.Memo(0.8, yy + cap * 0.5, lw - 1.6 - qr - (qr > 0 ? 1 : 0), h6 - cap * 0.5, Juntar(f.instr), 7 * k,
         "Courier New")
      .name = "txtInstrucoes";
  if (qr > 0) p.QR(lw - qr - 0.5, yy + (h6 - qr) / 2, qr, f.pix);
  p.V(lw, yy, h6);
  for (std::size_t i = 0; i < f.caixas.size(); ++i) {
    legenda(lw, yy + hc * static_cast<double>(i), rw, f.caixas[i]);
    // The last box gets no rule of its own, since closing the row draws that line.
    if (i + 1 < n) p.H(lw, yy + hc * static_cast<double>(i + 1), rw);
  }
  linha(h6);
  // Row 7: the payer.
  const double h7 = 11.5 * s;
  legenda(0, yy, lw, f.capPagador);
  // Name and address are stacked from the caption down, each offset worked out from the scaled
  // type. The address gets whatever height the row has left.
  p.Texto(0.8, yy + cap * 0.45, lw - 1.6, val * 0.42, f.pagador, val, true).name = "txtPagador";
  p.Memo(0.8, yy + cap * 0.43 + val * 0.42, lw - 1.6, h7 - cap * 0.43 - val * 0.42, f.endPagador, 6.5 * k);
  p.V(lw, yy, h7);
  legenda(lw, yy, rw, f.capDocPagador);
  p.Texto(lw + 0.8, yy + cap * 0.45, rw - 1.6, val * 0.42, f.docPagador, val, false, Align::Right).name =
      "txtDocumentoPagador";
  linha(h7);
  // Row 8: the guarantor.
  const double h8 = 6.5 * s;
  // The caption is split in two when asked; either way the guarantor's text starts at 17 mm to
  // clear it.
  if (f.avalistaDuasLinhas) {
    p.Texto(0.6, yy + 0.2, 16, cap * 0.43, "Beneficiário", cap);
    p.Texto(0.6, yy + 0.2 + cap * 0.43, 16, cap * 0.43, "Final:", cap);
  } else {
    legenda(0, yy, 24, f.capAvalista);
  }
  // The address goes on a second line, and the break is added only when there is one.
  p.Memo(17, yy + 0.4, lw - 17.8, h8 - 0.4, f.avalista + (f.endAvalista.empty() ? "" : "\n" + f.endAvalista),
         6.5 * k);
  p.V(lw, yy, h8);
  legenda(lw, yy, rw, "Código de Baixa");
  // Advances by hand instead of through `linha`, because the grid closes with the heavier pen.
  yy += h8;
  p.H(0, yy, w, 2);
  // Row 9: barcode and authentication.
  p.Texto(w - 70, yy + 0.3, 70, cap * 0.43, f.capAutentic, cap, false, Align::Right);
  // The barcode keeps its 13 mm height whatever the scale; `margemBarras` shifts it right from the
  // grid's edge.
  if (!f.barras.empty()) p.Barras(f.margemBarras, yy + 1.5, f.larguraBarras, f.barras);
  // The foot is 16 mm with a barcode and 4 without. At full scale with five boxes the rows add up
  // to 87 mm, so the slip returns 103 and the receipt 91. Callers place what follows by this
  // value, and the foot is not scaled.
  yy += f.barras.empty() ? 4 : 16;
  return yy;
}

// Allows 3 mm per line and draws a heavy bar of that height beside the text: four lines make 12
// mm. With no lines nothing is drawn, bar included. The caller must leave enough room below.
void Orientacoes(Pincel p, double x, double y, double w, const Campos& c) {
  if (c.orientacoes.empty()) return;
  p.V(x, y, 3.0 * static_cast<double>(c.orientacoes.size()), 3);
  p.Memo(x + 1.5, y, w - 1.5, 3.0 * static_cast<double>(c.orientacoes.size()), Juntar(c.orientacoes), 6).name =
      "txtOrientacoesBanco";
}

// The part common to all layouts. Quantity and its value are not filled here and print as blank
// boxes. `guardado` decides whether a missing due date or a zero amount prints blank. The result
// is a copy, so a layout may change or clear fields without touching the title's texts.
Ficha FichaComum(const Campos& c, bool guardado) {
  Ficha f;
  f.logo = c.logo;
  f.codBanco = c.codBanco;
  f.topo = c.linha;
  f.local = c.local;
  f.venc = guardado ? c.vencimentoGuardado : c.vencimento;
  f.benef = c.beneficiario;
  f.codCed = c.codCedente;
  f.dataDoc = c.dataDoc;
  f.numDoc = c.numDoc;
  f.espDoc = c.espDoc;
  f.aceite = c.aceite;
  f.dataProc = c.dataProc;
  f.nosso = c.nossoNumero;
  f.uso = c.usoBanco;
  f.carteira = c.carteira;
  f.especie = c.espMod;
  f.valor = campos::Valor(c.valor, guardado);
  f.pagador = c.pagador;
  f.docPagador = c.docPagador;
  f.avalista = c.avalista;
  f.endAvalista = c.endAvalista;
  f.instr = c.instrucoes;
  f.cip = c.cipVisivel;
  f.valorCip = c.cip;
  f.barras = c.barras;
  f.pix = c.pix;
  return f;
}

// Filled in row by row, so the order here is the reading order across the columns.
const std::vector<std::string> kMotivosEntrega = {
    "[   ] Mudou-se",  "[   ] Recusado",   "[   ] Desconhecido",
    "[   ] Ausente",   "[   ] Não procurado", "[   ] Falecido",
    "[   ] Não existe nº. indicado", "[   ] Endereço insuficiente", "[   ] Outros (anotar no verso)"};

// The box does not grow with the list; the caller must size it. Nine reasons in two columns need
// five rows, 3.6 + 5 x 2.8 = 17.6 mm; in three columns they need three rows, 12 mm, which is what
// lets the 12.3 mm box hold them.
void MotivosEntrega(Pincel& p, double x, double y, double w, double h, const std::string& titulo,
                    std::size_t colunas = 2) {
  p.Moldura(x, y, w, h);
  p.Texto(x + 1, y + 0.5, w - 2, 3, titulo, 6, true);
  const double largura = w / static_cast<double>(colunas);
  for (std::size_t i = 0; i < kMotivosEntrega.size(); ++i) {
    // Remainder gives the column, quotient the row: in two columns the sixth reason (index 5)
    // falls in the second column of the third row, 9.2 mm below the top of the box.
    const double cx = x + 1 + static_cast<double>(i % colunas) * largura;
    const double cy = y + 3.6 + static_cast<double>(i / colunas) * 2.8;
    p.Texto(cx, cy, largura - 1, 2.8, kMotivosEntrega[i], 6);
  }
}

// The bank's logo with its code beside it, at the top left of a slip part.
void LogoECodigo(Pincel& p, double y, double h, double pt, const Campos& c) {
  p.Imagem(0, y, 36, h, c.logo, "imgBancoLogo");
  p.Texto(37, y, 16, h, c.codBanco, pt, true, Align::Center).name = "txtCodigoBanco";
}

// A box with a caption and its value.
void Campo(Pincel& p, double x, double y, double w, double h, const std::string& cap, const std::string& val,
           double pt = 7.5, bool bold = false, Align a = Align::Left) {
  p.Moldura(x, y, w, h);
  p.Legenda(x, y, w, cap);
  p.Valor(x, y, w, h, val, pt, bold, a);
}

// Has one method per layout, each appending the bands of a single title to the report.
// LayoutBoleto serves the layouts Montar does not list by name.
class Montador {
 public:
  Montador(TBoletoFCPdfFr& fr, report::Report& r) : fr_(fr), r_(r) {}

  // Adds a band at the end of the report, so the order of calls is the order down the page.
  // Callers finish drawing on one band before they ask for the next.
  Band& Nova(const std::string& nome, double alturaMm, bool novaPagina) {
    Band& b = r_.AddBand(nome, report::BandKind::Detail, MmToPx(alturaMm));
    b.newPageBefore = novaPagina;
    return b;
  }

  // LayoutBoleto: the optional top band, the payer's receipt and the compensation slip.
  void LayoutBoleto(const Campos& c, TBolLayOut layout, bool primeiro) {
    const double x = 5, w = 200;
    // Every title but the first opens a new page, and only its first band may do so. An optional
    // top band takes the break and clears the flag; if it stayed set, the receipt would be pushed
    // to a page of its own.
    bool nova = !primeiro;
    if (layout == TBolLayOut::lPadraoEntrega) {
      // With the receipt and the slip below, the bands add up to 53.7 + 112.4 + 109.3 = 275.4 mm
      // of the page's 297. The Pix band brings it to 275.9. Whatever is added to one has to fit in
      // the rest, margins included.
      Band& b = Nova("rbComprovanteEntrega", 53.7, nova);
      nova = false;
      Pincel p{b, x, 0};
      LogoECodigo(p, 1, 8, 13, c);
      p.Texto(55, 2, 80, 6, "Comprovante de Entrega", 10, true);
      // The company logo is optional: without a file name no element is added.
      if (!c.logoEmp.empty()) p.ImagemArquivo(160, 0.5, 40, 9, c.logoEmp, "imgEmpresaLogo");
      Campo(p, 0, 10, 120, 7, "Beneficiário", c.beneficiario, 7);
      Campo(p, 120, 10, 40, 7, "Agência / Código Beneficiário", c.codCedente);
      Campo(p, 0, 17, 120, 7, "Pagador", c.pagador, 7.5, true);
      Campo(p, 120, 17, 40, 7, "Nosso Número", c.nossoNumero);
      Campo(p, 0, 24, 30, 7, "Vencimento", c.vencimento);
      Campo(p, 30, 24, 40, 7, "Número do Documento", c.numDoc);
      Campo(p, 70, 24, 15, 7, "Espécie", "R$");
      Campo(p, 85, 24, 35, 7, "Valor do Documento", campos::Valor(c.valor, false), 8, true, Align::Right);
      p.Moldura(0, 31, 120, 11);
      p.Texto(1, 31.5, 60, 3, "Recebemos o Título ", 6);
      p.Texto(1, 34, 60, 3, "com as características acima", 6);
      p.Texto(62, 31.5, 20, 3, "Data", 6);
      p.Texto(82, 31.5, 30, 3, "Assinatura", 6);
      p.Texto(62, 36.5, 20, 3, "Data", 6);
      p.Texto(82, 36.5, 30, 3, "Assinatura", 6);
      Campo(p, 0, 42, 90, 7, "Local de Pagamento", c.local, 6.5);
      Campo(p, 90, 42, 30, 7, "Data do Processamento", c.dataProc);
      MotivosEntrega(p, 120, 24, 80, 25, "Motivo de não entrega. (Para uso da empresa entregadora)");
      p.Corte(0, 52.5, w);
    } else if (layout == TBolLayOut::lPadraoEntrega2) {
      Band& b = Nova("rbComprovanteEntrega2", 53.7, nova);
      nova = false;
      Pincel p{b, x, 0};
      LogoECodigo(p, 1, 8, 13, c);
      p.Texto(55, 0.5, 145, 4, "Comprovante de Entrega", 9, true);
      // This variant repeats the digitable line at the top, next to the bank code.
      p.Texto(55, 4.5, 145, 4, c.linha, 9, true, Align::Right).name = "txtLinhaDigitavel";
      p.Moldura(0, 10, 120, 8);
      p.Legenda(0, 10, 120, "Beneficiário");
      p.Memo(0.8, 12.5, 118, 5.5, c.beneficiario + "\n" + c.endBenE, 6);
      Campo(p, 120, 10, 30, 8, "Vencimento", c.vencimento);
      p.Moldura(0, 18, 120, 8);
      p.Legenda(0, 18, 120, "Pagador");
      p.Memo(0.8, 20.5, 118, 5.5, c.pagadorForma2 + "\n" + c.endPagA, 6);
      Campo(p, 120, 18, 30, 8, "Nosso Número", c.nossoNumero);
      Campo(p, 150, 10, 50, 8, "Valor do Documento", campos::Valor(c.valor, false), 8, true, Align::Right);
      Campo(p, 0, 26, 25, 7, "Data do Documento", c.dataDoc);
      Campo(p, 25, 26, 35, 7, "Número do Documento", c.numDoc);
      Campo(p, 60, 26, 15, 7, "Espécie", "R$");
      Campo(p, 75, 26, 45, 7, "Agência / Código Beneficiário", c.codCedente);
      Campo(p, 0, 33, 30, 7, "Data do Processamento", c.dataProc);
      p.Moldura(30, 33, 90, 7);
      p.Texto(31, 33.3, 40, 3, "Recebemos o Título ", 6);
      p.Texto(31, 36, 40, 3, "com as características acima", 6);
      p.Texto(72, 33.3, 15, 3, "Data", 6);
      p.Texto(88, 33.3, 30, 3, "Assinatura", 6);
      // Three columns here, since the box is too low for the five rows that two columns would
      // need.
      MotivosEntrega(p, 0, 40, 120, 12.3, "Motivo de não entrega. (Para uso da empresa entregadora)", 3);
      const char* caixas[] = {"( - ) Desconto / Abatimento", "( + ) Mora / Multa / Juros", "( + ) Outros Acréscimos",
                              "( = ) Valor Cobrado"};
      // Four boxes of 8.5 mm from 18 down end at 52, just above the cut line at 52.8.
      for (int i = 0; i < 4; ++i) Campo(p, 150, 18 + i * 8.5, 50, 8.5, caixas[i], "");
      p.Corte(0, 52.8, w);
    } else if (layout == TBolLayOut::lPadraoPIX) {
      Band& b = Nova("rbPix", 54.2, nova);
      nova = false;
      Pincel p{b, x, 0};
      p.Moldura(0, 1, w, 50);
      p.Texto(2, 2, 130, 5, qv::text::Maiusculas(c.nomeBenef), 10, true);
      p.Texto(132, 2, 66, 5, c.docBenef, 9, false, Align::Right);
      p.Texto(2, 7, 196, 4, c.endBenC, 7);
      p.Texto(2, 14, 60, 3, "Valor do Documento", 6);
      p.Texto(2, 17, 60, 6, campos::Valor(c.valor, false).empty() ? "" : "R$ " + campos::Valor(c.valor, false), 12,
              true).name = "txtValorPix";
      // Without a Pix code the element is added but hidden, and the copy-and-paste text below is
      // left out.
      p.QR(150, 12, 24, c.pix);
      p.Texto(60, 24, 88, 6, "Pague esta cobrança com PIX", 11, true, Align::Center);
      if (!c.pix.empty()) p.Memo(2, 38, 196, 12, c.pix, 6.5, "Courier New").name = "txtPixCopiaCola";
      p.Corte(0, 53.2, w);
    }
    // Payer's receipt.
    {
      // Uses the pending break, so it starts a page when no top band came before it and the title
      // is not the first.
      Band& b = Nova("rbReciboPagador", 112.4, nova);
      Pincel p{b, 0, 0};
      Ficha f = FichaComum(c, true);
      f.topo = "Recibo do Pagador";
      f.topoTitulo = true;
      f.capNumDoc = "Número do Documento";
      f.capEspDoc = "Espécie Doc.";
      f.capEspecie = "Espécie";
      f.endBenef = c.endBenA;
      f.capPagador = "Pagador:";
      f.endPagador = c.endPagA;
      f.avalistaDuasLinhas = true;
      f.capInstr = "Instruções (Texto de responsabilidade do beneficiário.)";
      f.caixas = {"( - ) Desconto", "( - ) Outras Deduções / Abatimento", "( + ) Mora / Multa / Juros",
                  "( + ) Outros Acréscimos", "( = ) Valor Cobrado"};
      f.capAutentic = "Autenticação Mecânica";
      // Without digits the grid draws no barcode and closes with the short foot.
      f.barras.clear();
      // The receipt drops the QR code so that it does not appear twice on the page.
      f.pix.clear();
      const double h = DesenharFicha(p, x, 1, w, f);
      // The grid starts at 1 mm and is 91 high, so the guidance begins at 92.5. Up to the software
      // house line at 107 there is room for four lines of 3 mm.
      Orientacoes(p, x, h + 1.5, 150, c);
      p.Texto(x, 107, w, 3, c.softwareHouse, 5.5).name = "txtSoftwareHouse";
      p.Corte(x, 111.4, w);
    }
    // Compensation slip.
    {
      // Asks for no new page: the slip has to stay under its own receipt.
      Band& b = Nova("rbFichaCompensacao", 109.3, false);
      Pincel p{b, 0, 0};
      Ficha f = FichaComum(c, true);
      f.endBenef = c.endBenA;
      f.endPagador = c.endPagA;
      f.avalistaDuasLinhas = true;
      f.capInstr = "Instruções (Texto de responsabilidade do beneficiário.)";
      f.caixas = {"( - ) Desconto", "( - ) Outras Deduções / Abatimento", "( + ) Mora / Multa / Juros",
                  "( + ) Outros Acréscimos", "( = ) Valor Cobrado"};
      f.margemBarras = 5;
      // In the Pix layout the code is already in the top band; the other layouts that come here
      // keep it beside the instructions.
      if (layout == TBolLayOut::lPadraoPIX) f.pix.clear();
      DesenharFicha(p, x, 2, w, f);
    }
  }

  // Receipt on top and slip below in a single band. With the spacer at the end a title takes 137.3
  // + 4.2 = 141.5 mm, so two titles need 283 of the page's 297. No page break is requested between
  // titles.
  void ReciboTopo(const Campos& c, const TTitulo& t) {
    const double w = 203;
    Band& b = Nova("rbReciboTopo", 137.3, false);
    Pincel p{b, 0, 0};
    LogoECodigo(p, 0.5, 8, 13, c);
    p.Texto(55, 0.5, 60, 4, "Recibo do pagador", 9, true);
    p.Texto(55, 4.5, 148, 4, c.linha, 9, true, Align::Right);
    Campo(p, 0, 9, 110, 7, "Beneficiário", c.beneficiario, 7);
    Campo(p, 110, 9, 35, 7, "Agência / Código Beneficiário", c.codCedente);
    Campo(p, 0, 16, 110, 7, "Pagador", c.pagador, 7.5, true);
    Campo(p, 110, 16, 35, 7, "Nosso Número", c.nossoNumero);
    Campo(p, 0, 23, 30, 7, "Vencimento", c.vencimento, 8, true);
    Campo(p, 30, 23, 30, 7, "Para uso do banco", "");
    Campo(p, 60, 23, 35, 7, "Número do Documento", c.numDoc, 8, true);
    Campo(p, 95, 23, 15, 7, "Espécie", c.espDoc, 8, true);
    Campo(p, 110, 23, 35, 7, "Valor do Documento", campos::Valor(c.valor, false), 8, true, Align::Right);
    p.Moldura(0, 30, 145, 8);
    p.Texto(1, 30.3, 60, 3, "Recebemos o Título / Ausente", 6);
    p.Texto(1, 33, 60, 3, "com as características acima", 6);
    p.Texto(70, 30.3, 20, 3, "Data", 6);
    p.Texto(95, 30.3, 40, 3, "Assinatura", 6);
    MotivosEntrega(p, 146, 9, 57, 20, "Motivo de não entrega. (Para uso da empresa entregadora)");
    Orientacoes(p, 146, 30, 57, c);
    p.Texto(0, 38.5, w, 3, c.softwareHouse, 5.5).name = "txtSoftwareHouse";
    p.Corte(0, 42, w);
    // Unguarded, unlike the slip of LayoutBoleto: a zero amount is printed as a number instead of
    // leaving the box blank.
    Ficha f = FichaComum(c, false);
    f.endBenef = c.endBenB;
    f.ptBenefEnd = 7;
    f.especie = c.espMod;
    // Starts from the title's own portfolio, not from the text the bank class builds for the
    // field.
    f.carteira = t.Carteira();
    const std::string modalidade(qv::text::Apara(t.MotorBoleto().Cedente().Modalidade));
    // For bank 1 the beneficiary's modality follows after a slash. It goes through an integer,
    // which drops leading zeros: portfolio "17" with "019" prints "17/19". A modality that is not
    // all digits prints "17/0", and a blank one adds nothing.
    if (t.MotorBoleto().Banco().Numero() == 1 && !modalidade.empty()) {
      const bool numerico = qv::text::TodosDigitos(modalidade);
      f.carteira += "/" + (numerico ? std::to_string(qv::text::InteiroCampo<std::int64_t>(modalidade, "Modalidade"))
                                    : std::string("0"));
    }
    f.quant.clear();
    f.valorQ.clear();
    // Takes the title's own date again, without Preencher's fallback to today.
    f.dataProc = campos::Data(t.DataProcessamento);
    f.capInstr = "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)";
    f.caixas = {"( - ) Desconto / Abatimento", "( + ) Juros / Multa", "( = ) Valor Cobrado"};
    f.endPagador = c.endPagD;
    // Only the guarantor's name is printed here, so document and address are left out.
    f.avalista = c.nomeAvalista;
    f.endAvalista.clear();
    f.margemBarras = 5;
    f.valor = campos::Valor(c.valor, false);
    DesenharFicha(p, 0, 44, w, f, 0.95);
    // An empty band that keeps this title apart from the next one.
    Nova("rbEspaco", 4.2, false);
  }

  // The booklet's stub at the left of a slip (booklet and roll).
  void Canhoto(Pincel& p, const Campos& c, const TTitulo& t, double w, double h, bool termica) {
    const double pt = termica ? 6 : 7;
    p.Imagem(0, 0.5, w, 7, c.logo, "imgBancoLogo2");
    double y = 8;
    const double hl = termica ? 4.6 : 5.6;
    // Draws one boxed row and moves `y` past it, so the order of the calls is the order on the
    // stub.
    auto campo = [&](const std::string& cap, const std::string& val, bool bold = false) {
      Campo(p, 0, y, w, hl, cap, val, pt, bold, Align::Right);
      y += hl;
    };
    p.Moldura(0, y, w, hl);
    p.Legenda(0, y, w, "Parcela");
    // Number and total meet at 60% of the width, one set to the right and the other to the left:
    // instalment 1 of 12 reads "001 /" and "012".
    p.Valor(0, y, w * 0.6, hl, Pad3(t.Parcela()) + " /", pt, false, Align::Right);
    p.Valor(w * 0.6, y, w * 0.4, hl, Pad3(t.TotalParcelas()), pt, false, Align::Left);
    y += hl;
    if (termica) {
      campo("Vencimento", c.vencimentoGuardado, true);
      campo("Ag./Cód. Ben.", c.codCedente);
      campo("Esp.", "R$");
      // The roll guards the amount and the due date, blank when missing; the booklet's stub prints
      // them unguarded.
      campo("(=)Valor do Doc.", campos::Valor(c.valor, true), true);
      campo("(-)Desc./Abat.", "");
      campo("(+)Mora/Multa", "");
      campo("(=)Valor Cobrado", "");
      campo("Núm. Doc.", c.numDoc);
      campo("Nosso Núm.", c.nossoNumero);
      p.Memo(0.5, y, w - 1, 4, c.beneficiario, 5);
      y += 4;
      p.Memo(0.5, y, w - 1, 3, c.pagador, 5);
      y += 3;
      p.Texto(0.5, y, w - 1, 2.6, c.docPagador, 5);
      y += 2.8;
      if (!c.orientacoes.empty()) p.Memo(0.5, y, w - 1, 4, Juntar(c.orientacoes), 4.5, "Arial", true);
    } else {
      campo("Vencimento", c.vencimento, true);
      campo("Agência / Código Beneficiário", c.codCedente);
      campo("Espécie", "R$");
      campo("Quantidade", "");
      campo("( = ) Valor do Documento", campos::Valor(c.valor, false), true);
      campo("( - ) Desconto / Abatimento", "");
      campo("( + ) Mora / Multa", "");
      campo("( = ) Valor Cobrado", "");
      campo("Número Documento", c.numDoc);
      campo("Nosso Número", c.nossoNumero);
      // Label and document form a single part, so they stay together. The address part disappears
      // with its dash when it is blank.
      p.Memo(0.5, y, w - 1, 8,
             "Beneficiário: " +
                 campos::JuntaEndereco({{"", c.nomeBenef}, {" - ", c.endBenB},
                                        {" ", campos::RotuloInscricao(t.MotorBoleto().Cedente().TipoInscricao) +
                                                  c.docBenef}}),
             5.5);
      y += 8;
      p.Memo(0.5, y, w - 1, 3, "Pagador: " + c.pagador, 5.5);
      y += 3;
      p.Texto(0.5, y, w - 1, 2.6, "CPF/CNPJ: " + c.docPagador, 5.5);
      y += 3;
      // The fixed texts end at 83.6 mm and the footer starts at 90, which leaves room for two
      // lines of guidance.
      Orientacoes(p, 0.5, y, w - 1, c);
    }
    p.Texto(0, h - (termica ? 6.8 : 9), w, 3, "Recibo do Pagador", termica ? 6 : 7, true, Align::Center);
    p.Texto(0, h - (termica ? 4 : 6), w, 3, "Autenticar no Verso", termica ? 5 : 6, false, Align::Center);
    if (termica) {
      // Turned to run up the side, 4 mm left of the stub's origin. The origin is at 5 mm, so it
      // still lies inside the band.
      Element& e = p.Texto(-4, 10, 3.5, h - 20, c.softwareHouse, 5);
      e.rotation = 90;
      e.name = "txtSoftwareHouse";
    } else {
      p.Texto(0, h - 3, w, 2.6, c.softwareHouse, 5).name = "txtSoftwareHouse";
    }
  }

  // Stub and slip side by side: the stub covers 4 to 46 mm, the cut line is at 48 and the slip
  // runs from 50 to 206. No page break is requested, so titles can follow each other on a page.
  void Carne(const Campos& c, const TTitulo& t) {
    Band& b = Nova("rbCarne", 101.6, false);
    Pincel s{b, 4, 1};
    Canhoto(s, c, t, 42, 99, false);
    Pincel p{b, 0, 0};
    p.CorteVertical(48, 1, 99);
    Ficha f = FichaComum(c, false);
    f.endBenef = c.endBenB;
    f.capCodCedente = "Agência / Código Beneficiário";
    f.especie = "R$";
    f.entreQuantValor = "x";
    f.capInstr = "Instruções (Texto de responsabilidade do beneficiário.)";
    f.caixas = {"( - ) Desconto / Abatimento", "( + ) Mora / Multa", "( = ) Valor Cobrado"};
    f.endPagador = c.endPagE;
    f.capDocPagador = "CPF / CNPJ do Sacado";
    // Name, document and address go on one line here, so the address field is cleared to keep it
    // from printing again. The test avoids a lone space when there is no guarantor.
    f.avalista = c.nomeAvalista.empty() ? "" : c.avalista + " " + c.endAvalista;
    f.endAvalista.clear();
    f.capAutentic = "Autenticação Mecânica";
    // Three boxes at 0.92 give 69 mm of rows and 16 of foot, 85 in all. The caption below is
    // placed from that height, at the slip's bottom right.
    const double h = DesenharFicha(p, 50, 1, 156, f, 0.92);
    p.Texto(50, h + 1 - 2.8, 156, 2.6, "Ficha de Compensação", 6, true, Align::Right);
    p.Corte(0, 100.8, 206);
  }

  // Receipt and slip in one band of 134.9 mm, made for the 148 mm page Montar sets for this
  // layout. Two would not fit, though no page break is asked for here.
  void CarneA5(const Campos& c) {
    const double w = 200;
    Band& b = Nova("rbCarneA5", 134.9, false);
    Pincel p{b, 5, 1};
    LogoECodigo(p, 0.5, 7, 12, c);
    p.Texto(55, 0.5, 50, 3.5, "Recibo do Pagador", 8, true);
    p.Texto(55, 4, 145, 3.5, c.linha, 8, true, Align::Right);
    p.Moldura(0, 8, 120, 7);
    p.Legenda(0, 8, 120, "Pagador:");
    p.Texto(1, 10.5, 118, 2.6, c.pagador + " " + c.endPagA, 6);
    Campo(p, 120, 8, 30, 7, "CPF / CNPJ", c.docPagador, 7);
    Campo(p, 150, 8, 50, 7, "Nosso Número", c.nossoNumero, 7);
    Campo(p, 0, 15, 40, 7, "Número do Documento", c.numDoc, 7);
    Campo(p, 40, 15, 30, 7, "Vencimento", c.vencimentoGuardado, 7.5, true);
    Campo(p, 70, 15, 40, 7, "Valor do Documento", campos::Valor(c.valor, true), 7.5, true, Align::Right);
    Campo(p, 110, 15, 40, 7, "( = ) Valor Pago", "");
    Campo(p, 150, 15, 50, 7, "Agência / Código Beneficiário", c.codCedente, 7);
    p.Moldura(0, 22, 150, 8);
    p.Legenda(0, 22, 150, "Beneficiário");
    p.Texto(1, 24.5, 148, 2.6, c.beneficiario, 6);
    p.Memo(1, 27, 148, 3, c.endBenA, 5.5);
    p.Texto(150, 22, 50, 3, "Autenticação Mecânica", 6, false, Align::Right);
    Element& sh = p.Texto(-4.5, 1, 3.5, 28, c.softwareHouse, 4.5);
    sh.rotation = 90;
    sh.name = "txtSoftwareHouse";
    p.Corte(0, 31.5, w);
    // Guarded, so the slip leaves due date and amount blank when they are missing, as the receipt
    // above does.
    Ficha f = FichaComum(c, true);
    f.endBenef = c.endBenA;
    f.especie = c.espMod;
    // The CIP box is shown for every bank, with the bank's own value in it.
    f.cip = true;
    f.capInstr = "Instruções (Texto de responsabilidade do beneficiário.)";
    f.caixas = {"( - ) Desconto / Abatimento", "( + ) Mora / Multa / Juros", "( = ) Valor Cobrado"};
    f.endPagador = c.endPagA;
    f.avalistaDuasLinhas = true;
    // At 0.78 the slip takes 74.5 mm from 33 down, so it ends well inside the band.
    DesenharFicha(p, 0, 33, w, f, 0.78);
  }

  // An invoice page: heading, detail lines, receipt and slip, and a back page on request. The four
  // bands of the front add up to 34.1 + 96.3 + 53.7 + 102.7 = 286.8 mm, which leaves about 10 of
  // the page's 297.
  void FaturaDetal(const Campos& c, const TTitulo& t, bool primeiro) {
    const TCedente& ced = t.MotorBoleto().Cedente();
    const TSacado& s = t.Sacado;
    const double w = 200;
    {
      Band& b = Nova("rbCabecalhoFatura", 34.1, !primeiro);
      Pincel p{b, 5, 1};
      if (!c.logoEmp.empty()) p.ImagemArquivo(0, 0, 40, 20, c.logoEmp, "imgEmpresaLogo");
      p.Texto(42, 0, 110, 5, c.beneficiario, 10, true);
      p.Texto(42, 5.5, 110, 3.5,
              campos::JuntaEndereco({{"", ced.Logradouro}, {" ", ced.NumeroRes}, {"", ced.Complemento}}), 7);
      p.Texto(42, 9, 110, 3.5,
              campos::JuntaEndereco({{"", campos::Rotulado("CEP: ", ced.CEP)}, {", ", ced.Bairro},
                                     {", ", ced.Cidade}, {" - ", ced.UF}}),
              7);
      Campo(p, 152, 0, 48, 7, "Data do Documento", c.dataDoc);
      Campo(p, 152, 7, 48, 7, "Competência", t.Competencia);
      const std::string v = "R$ " + campos::Valor(c.valor, false);
      Campo(p, 152, 14, 48, 7, "Valor do Documento", v, 8, true, Align::Right);
      Campo(p, 152, 21, 48, 7, "Vencimento", c.vencimento, 8, true);
      Campo(p, 110, 21, 42, 7, "Número do Documento", c.numDoc, 8, true);
      p.Moldura(0, 21, 110, 12);
      p.Legenda(0, 21, 110, "Pagador");
      p.Texto(1, 23.5, 108, 3, c.pagador, 7.5, true);
      p.Texto(1, 26.5, 108, 3, campos::JuntaEndereco({{"", s.Logradouro}, {" ", s.Numero}, {"", s.Complemento}}),
              6.5);
      p.Texto(1, 29.5, 108, 3,
              campos::JuntaEndereco({{"", campos::Rotulado("CEP: ", s.CEP)}, {", ", s.Bairro}, {", ", s.Cidade},
                                     {" - ", s.UF}}),
              6.5);
      Campo(p, 152, 28, 48, 5, "Código de Baixa", c.nossoNumero, 7);
    }
    {
      Band& b = Nova("rbDetalhamento", 96.3, false);
      Pincel p{b, 5, 1};
      p.Texto(0, 0, 100, 4, "Detalhamento do Boleto:", 8, true);
      // The detail area has a fixed 90 mm and does not grow with the number of lines.
      p.Memo(0, 5, w, 90, Juntar(c.detalhamento), 8, "Courier New").name = "txtDetalhamento";
    }
    {
      Band& b = Nova("rbReciboPagador", 53.7, false);
      // Set on the receipt and the slip, the two parts cut off the page, and not on the heading or
      // the details.
      b.alignToBottom = true;
      Pincel p{b, 5, 0.5};
      LogoECodigo(p, 0, 7, 12, c);
      p.Texto(55, 1, 145, 5, "Recibo do Pagador", 10, true, Align::Right);
      Campo(p, 0, 7.5, 150, 7, "Local de Pagamento", c.local, 6.5);
      Campo(p, 150, 7.5, 50, 7, "Vencimento", c.vencimentoGuardado, 8, true, Align::Right);
      p.Moldura(0, 14.5, 150, 8);
      p.Legenda(0, 14.5, 150, "Beneficiário");
      p.Texto(1, 16.8, 148, 3, c.beneficiario, 7);
      // An address under 74 is set at 9 pt, a longer one at 8, to keep it on its line. size()
      // counts bytes, so in UTF-8 an accented letter counts as two.
      p.Texto(1, 19.5, 148, 3, c.endBenC, c.endBenC.size() < 74 ? 9 : 8).name = "txtEnderecoBeneficiario";
      Campo(p, 150, 14.5, 50, 8, "Nosso Número", c.nossoNumero, 8, false, Align::Right);
      p.Moldura(0, 22.5, 150, 8);
      p.Legenda(0, 22.5, 150, "Pagador");
      p.Texto(1, 24.8, 148, 3, c.pagadorForma1, 7);
      p.Texto(1, 27.5, 148, 3, c.endPagC, 6.5);
      Campo(p, 150, 22.5, 50, 8, "Valor do Documento", campos::Valor(c.valor, true), 8, true, Align::Right);
      Campo(p, 0, 30.5, 30, 7, "Data do Documento", c.dataDoc);
      Campo(p, 30, 30.5, 35, 7, "Número do Documento", c.numDoc);
      Campo(p, 65, 30.5, 20, 7, "Espécie Doc.", c.espDoc);
      Campo(p, 85, 30.5, 20, 7, "Carteira", c.carteiraTitulo);
      Campo(p, 105, 30.5, 45, 7, "Agência / Código Beneficiário", c.codCedente);
      Campo(p, 150, 30.5, 50, 5.5, "( - ) Desconto / Abatimento", "");
      Campo(p, 150, 36, 50, 5.5, "( + ) Mora / Multa / Juros", "");
      Campo(p, 150, 41.5, 50, 5.5, "( = ) Valor Cobrado", "");
      p.Texto(0, 38, 60, 3, "Autenticação Mecânica", 6);
      p.Texto(0, 48, w, 3, c.softwareHouse, 5.5).name = "txtSoftwareHouse";
      p.Corte(0, 52.5, w);
    }
    {
      Band& b = Nova("rbFichaCompensacao", 102.7, false);
      b.alignToBottom = true;
      Pincel p{b, 0, 0};
      Ficha f = FichaComum(c, true);
      f.valor = campos::Valor(c.valor, true);
      f.capCodCedente = "Agência / Código Cedente";
      f.endBenef = c.endBenD;
      // Receipt and slip both show the title's own portfolio here, not the bank's formatted field.
      f.carteira = c.carteiraTitulo;
      f.capInstr = "Instruções - Texto de responsabilidade do beneficiário.";
      f.caixas = {"( - ) Desconto / Abatimento", "( + ) Mora / Multa", "( + ) Outros Acréscimos",
                  "( = ) Valor Cobrado"};
      f.endPagador = c.endPagB;
      f.avalista = c.nomeAvalista;
      f.endAvalista.clear();
      DesenharFicha(p, 5, 1, w, f);
    }
    // The back is added right after its title's front and always on a new page, so with several
    // titles fronts and backs alternate.
    if (t.Verso) {
      Band& b = Nova("rbVerso", 277.5, true);
      Pincel p{b, 5, 5};
      // The sender's logo and name are drawn at the top of each half of the page, 135 mm apart.
      for (int i = 0; i < 2; ++i) {
        const double y = i * 135;
        if (!c.logoEmp.empty()) p.ImagemArquivo(0, y, 40, 20, c.logoEmp, "imgEmpresaLogoVerso");
        p.Texto(42, y + 5, 150, 6, ced.FantasiaCedente, 11, true);
      }
      p.Moldura(20, 35, 160, 40);
      // Joined directly, not through JuntaEndereco, so each item keeps its own line: a missing
      // district leaves an empty line and does not pull the city up.
      p.Memo(25, 40, 150, 32,
             c.pagador + "\n" + s.Logradouro + "  " + s.Numero + "  " + s.Complemento + "\n" + s.Bairro + "\n" +
                 s.Cidade + " " + s.UF + "\n" + s.CEP,
             10);
      p.Texto(20, 80, 60, 4, "Remetente", 8, true);
      p.Memo(20, 85, 120, 25,
             ced.FantasiaCedente + "  " + ced.Telefone + "\n" + ced.Logradouro + " " + ced.NumeroRes + " " +
                 ced.Complemento + "\n" + ced.Bairro + "\n" + ced.Cidade + " " + ced.UF + "\n" + ced.CEP,
             8);
      p.Moldura(20, 170, 160, 50);
      p.Texto(22, 171, 156, 4, "Para uso dos Correios", 8, true, Align::Center);
      const char* motivos[] = {"Mudou-se",  "Endereço insuficiente", "Não existe o nº indicado", "Desconhecido",
                               "Recusado",  "Não procurado",         "Ausente",                  "Falecido",
                               "Inf. escrita pelo porteiro / síndico"};
      // Nine reasons in two columns take five rows 5 mm apart. The last row is at 197, above the
      // line at 203; two more reasons would land on it.
      for (int i = 0; i < 9; ++i)
        p.Texto(24 + (i % 2) * 78, 177 + (i / 2) * 5, 76, 4, std::string("[   ] ") + motivos[i], 7);
      p.Texto(24, 203, 76, 4, "Reintegrado ao Serviço Postal em:", 7);
      p.Texto(102, 203, 30, 4, "/ /", 7);
      p.Texto(24, 212, 76, 4, "Responsável / Visto", 7);
    }
  }

  // A single page with receipt, service details and slip: 186 + 101.6 = 287.6 mm of 297. The
  // receipt's heading and the details share the first band.
  void Servicos(const Campos& c, const TTitulo& t, bool primeiro) {
    const double w = 200;
    {
      Band& b = Nova("rbCabecalhoServicos", 186.0, !primeiro);
      Pincel p{b, 5, 1};
      LogoECodigo(p, 0, 8, 13, c);
      p.Texto(55, 1, 90, 6, "Recibo do Pagador", 11, true);
      p.Moldura(150, 0, 50, 24);
      p.Texto(150, 1, 50, 3, "Logo da Empresa", 6, false, Align::Center);
      if (!c.logoEmp.empty()) p.ImagemArquivo(151, 4, 48, 19, c.logoEmp, "imgEmpresaLogo");
      p.Moldura(0, 9, 150, 10);
      p.Legenda(0, 9, 150, "Beneficiário");
      p.Memo(1, 11.5, 148, 7, c.beneficiario + "\n" + c.endBenC, 7);
      p.Moldura(0, 19, 150, 10);
      p.Legenda(0, 19, 150, "Pagador");
      p.Memo(1, 21.5, 148, 7, c.pagadorForma1 + "\n" + c.endPagC, 7);
      Campo(p, 0, 29, 150, 7, "Local de Pagamento", c.local, 6.5);
      Campo(p, 150, 24, 50, 6, "Vencimento", c.vencimentoGuardado, 8, true, Align::Right);
      Campo(p, 150, 30, 50, 6, "Nosso Número", c.nossoNumero, 7.5, false, Align::Right);
      Campo(p, 150, 36, 50, 6, "Valor do Documento", campos::Valor(c.valor, true), 8, true, Align::Right);
      // The one deduction box that carries a value: it shows the title's discount and stays blank
      // when that is zero.
      Campo(p, 150, 42, 50, 6, "( - ) Desconto / Abatimento", campos::Valor(t.ValorDesconto, true), 7.5, false,
            Align::Right);
      Campo(p, 150, 48, 50, 6, "( + ) Mora / Multa / Juros", "");
      Campo(p, 150, 54, 50, 6, "( = ) Valor Cobrado", "");
      Campo(p, 0, 36, 30, 7, "Data do Documento", c.dataDoc);
      Campo(p, 30, 36, 40, 7, "Número do Documento", c.numDoc);
      Campo(p, 70, 36, 20, 7, "Espécie Doc.", c.espDoc);
      Campo(p, 90, 36, 20, 7, "Carteira", c.carteiraTitulo);
      Campo(p, 110, 36, 40, 7, "Agência / Código Beneficiário", c.codCedente);
      p.Texto(0, 44, 100, 4, "Detalhamento do Boleto:", 8, true);
      // The area ends at 169 mm, just above the row at 172 that repeats the document data and
      // shows the digitable line.
      p.Memo(0, 49, 148, 120, Juntar(c.detalhamento), 8, "Courier New").name = "txtDetalhamento";
      Campo(p, 0, 172, 35, 7, "Data do Documento", c.dataDoc);
      Campo(p, 35, 172, 40, 7, "Número do Documento", c.numDoc);
      Campo(p, 75, 172, 35, 7, "Data do Processamento", c.dataProc);
      Campo(p, 110, 172, 90, 7, "Linha Digitável", c.linha, 7.5, true);
      Element& sh = p.Texto(-4.5, 60, 3.5, 100, c.softwareHouse, 5);
      sh.rotation = 90;
      sh.name = "txtSoftwareHouse";
      p.Corte(0, 183, w);
    }
    {
      Band& b = Nova("rbFichaCompensacao", 101.6, false);
      b.alignToBottom = true;
      Pincel p{b, 0, 0};
      Ficha f = FichaComum(c, true);
      f.capCodCedente = "Agência / Código Cedente";
      f.mostraUso = false;
      f.carteira = c.carteiraTitulo;
      f.especie = c.espMod;
      f.quant.clear();
      f.valorQ.clear();
      f.capInstr = "Instruções - Texto de responsabilidade do beneficiário.";
      // The title's three instructions follow the messages already gathered. Empty ones are
      // skipped, so they leave no blank lines. `f` holds a copy, so `c` is not changed.
      for (const std::string* i : {&t.Instrucao1, &t.Instrucao2, &t.Instrucao3})
        if (!i->empty()) f.instr.push_back(*i);
      f.caixas = {"( - ) Desconto / Abatimento", "( + ) Mora / Multa", "( + ) Outros Acréscimos",
                  "( = ) Valor Cobrado"};
      f.endPagador = c.endPagB;
      f.capAutentic = "Autenticação - Ficha de Compensação";
      DesenharFicha(p, 5, 1, w, f);
    }
  }

  // One slip per 270 x 80 mm page: the stub from 5 to 53 mm, the cut at 55 and the slip from 57 to
  // 265.
  void Termica(const Campos& c, const TTitulo& t, bool primeiro) {
    Band& b = Nova("rbTermica", 77.0, !primeiro);
    Pincel s{b, 5, 1};
    Canhoto(s, c, t, 48, 75, true);
    Pincel p{b, 0, 0};
    p.CorteVertical(55, 1, 75);
    Ficha f = FichaComum(c, true);
    f.capCodCedente = "Ag./Cód. Ben.";
    f.capNosso = "Nosso Núm.";
    f.capEspecie = "Moeda";
    f.endBenef = c.endBenB;
    f.capInstr = "Instruções (Texto de responsabilidade do beneficiário.)";
    f.caixas = {"( - ) Desconto / Abatimento", "( - ) Outras Deduções", "( + ) Mora / Multa / Juros",
                "( + ) Outros Acréscimos", "( = ) Valor Cobrado"};
    f.endPagador = c.endPagA;
    // The guarantor keeps name and document; the address would need a second line in a row only
    // 4.5 mm high.
    f.endAvalista.clear();
    f.capAutentic = "Autent. Mecânica - Ficha de Compensação";
    // Wider bars than the default 103 mm: 103 x 641 / 432 is about 152.8. The slip's 208 mm has
    // room for them.
    f.larguraBarras = 103.0 * 641 / 432;
    // Without the code the instructions have the full width of the left part.
    f.pix.clear();
    // The scale is chosen to fill the band: 87 mm of rows x 0.695 = 60.5, plus the 16 mm foot and
    // the 0.5 offset, makes 76.97 of 77. A larger scale or a sixth box would overflow it.
    DesenharFicha(p, 57, 0.5, 208, f, 0.695);
  }

 private:
  // Both are references to objects of Montar's caller chain, so a Montador must not outlive the
  // call that created it.
  TBoletoFCPdfFr& fr_;
  report::Report& r_;
};

}  // namespace

TBoletoFCPdfFr::TBoletoFCPdfFr(TBoletoFCPdf& fc) : BoletoFC(fc) {}

// Builds the whole report in memory and returns it without printing. Each call starts from an
// empty report, so it can be repeated on the same form.
report::Report TBoletoFCPdfFr::Montar(TBolLayOut layout) {
  // The engine must be set before this call: the pointer is dereferenced here.
  TMotorBoleto& comp = *BoletoFC.MotorBoleto();
  report::Report r;
  r.title = BoletoFC.MontarTituloRelatorio();
  r.author = BoletoFC.SoftwareHouse;
  // The order is top, bottom, left, right.
  r.margins = {BoletoFC.MargemSuperior, BoletoFC.MargemInferior, BoletoFC.MargemEsquerda, BoletoFC.MargemDireita};
  r.pageWidth = MmToPx(210);
  r.pageHeight = MmToPx(297);
  // Layouts not named here keep the 210 x 297 mm page and the margins set on the printout object.
  switch (layout) {
    case TBolLayOut::lCarneA5:
      r.pageHeight = MmToPx(148);
      break;
    case TBolLayOut::lTermica80mm:
      r.pageWidth = MmToPx(270);
      r.pageHeight = MmToPx(80);
      break;
    case TBolLayOut::lReciboTopo:
      // Replaces the configured margins. Left 4 and right 3 leave 203 of the 210 mm, exactly the
      // width ReciboTopo draws.
      r.margins = {5, 5, 4, 3};
      break;
    default:
      break;
  }
  Montador m(*this, r);
  const auto& lista = comp.ListadeBoletos();
  const int total = static_cast<int>(lista.size());
  // A negative IndiceImprimirIndividual prints the whole list; otherwise one pass is made for that
  // position alone. With three titles, -1 makes three passes, 2 prints the third title, and 5
  // prints none because it lies past the end.
  for (int n = 1;; ++n) {
    // One record only when a single title is asked for.
    if (BoletoFC.IndiceImprimirIndividual < 0 ? n > total : n > 1) break;
    // Counts passes from zero, so it stays 0 when a single title is asked for, whatever that
    // title's position.
    Indice = n - 1;
    const int i = BoletoFC.IndiceImprimirIndividual >= 0 ? BoletoFC.IndiceImprimirIndividual : Indice;
    if (i >= total) break;
    // Points into the engine's list, which keeps ownership; after the loop it still refers to the
    // last title printed.
    Titulo = lista[static_cast<std::size_t>(i)].get();
    const Campos c = Preencher(*this, *Titulo);
    // Goes by the pass and not by the position in the list, so a single title from the middle does
    // not start with a page break.
    const bool primeiro = n == 1;
    switch (layout) {
      case TBolLayOut::lCarne: m.Carne(c, *Titulo); break;
      case TBolLayOut::lReciboTopo: m.ReciboTopo(c, *Titulo); break;
      case TBolLayOut::lFaturaDetal: m.FaturaDetal(c, *Titulo, primeiro); break;
      case TBolLayOut::lTermica80mm: m.Termica(c, *Titulo, primeiro); break;
      case TBolLayOut::lPrestaServicos: m.Servicos(c, *Titulo, primeiro); break;
      case TBolLayOut::lCarneA5: m.CarneA5(c); break;
      default: m.LayoutBoleto(c, layout, primeiro); break;
    }
  }
  return r;
}

}  // namespace qv::boleto
