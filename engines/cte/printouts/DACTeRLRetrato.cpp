/*
 * Builds the portrait A4 DACTE as a report made of bands. MontarRetrato sets up one shared context
 * with the document, the usable width, the variant flags and the report, then calls one function
 * per section; each appends its bands, so the order of calls is the order on paper. Sections that
 * do not apply are mostly added as invisible bands instead of being skipped. The protocol area is
 * worked out once and used by both the header and the observations. Document rows that do not fit
 * page 1 are carried to the end and placed on continuation pages.
 */
#include "engines/cte/printouts/DACTeRLRetrato.h"

#include "engines/cte/CTe.h"
#include "engines/cte/printouts/DACTeBlocos.h"
#include "engines/cte/printouts/CTeDACTeRL.h"
#include "engines/core/DFeAuxiliar.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/printouts/Formatacao.h"
#include "engines/printouts/LayoutUtil.h"
#include "engines/printouts/dfe/DfePrintBlocks.h"
#include "platform/report/Report.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cmath>

namespace printouts {

namespace detail_dacte_retrato {

using namespace layout;
using namespace dacte;
using report::Align;
using report::Band;
using report::BandKind;
using report::Element;
using report::Pages;
namespace dc = dfeConversao;

// One text for the whole process, set through ProtocoloCTe and read by each later MontarRetrato
// until it is set again. There is no lock around it, so it should be set before layouts run on
// other threads.
std::string& ProtocoloFixo() {
  static std::string texto;
  return texto;
}

constexpr const char* kFonte = "Times New Roman";
// These limits count rows, and a row holds two documents: page 1 takes up to 20 documents and a
// continuation page up to 118.
constexpr int kLinhasPagina1 = 10;
constexpr int kLinhasContinuacao = 59;

// The state the section functions share while one page set is built. The printout and the CT-e are
// held by reference and must outlive it; the report inside grows with each section.
struct Ctx {
  const TCTeDACTeRL& d;
  const cte::TCTe& c;
  Estilo e;
  // Width the sections draw in, set once the margins are known. Right-hand fields are measured
  // back from it.
  double W = 0;
  // True for model 67, which swaps several sections and titles for those of the CT-e OS.
  bool os = false;
  // True from layout version 3.00 on. It decides the header fields, the insurance band, the ICMS
  // columns and the road fields.
  bool v3 = false;
  report::Report r;
};

// FT is the small type of captions and FV the slightly larger type of values, so changing either
// affects the whole page.
report::Font FT() { return Fonte(6, false, kFonte); }
report::Font FV(bool negrito = false) { return Fonte(6.75, negrito, kFonte); }

// A band's caption bar: the centred title over a grey strip.
void TituloBanda(Band& b, double W, const std::string& t) {
  b.Box(0, 0, W, 11, kCinza);
  b.Label("", 0, 1, W, 10, t, Fonte(6.75, true, kFonte), Align::Center);
}

// Draws a boxed field with the caption in the top strip and the value below it. It returns the
// value's element, so a caller can still change its font after the field is placed.
Element& Campo(Band& b, const std::string& nome, double x, double y, double w, double h, const std::string& titulo,
               const std::string& valor, Align a = Align::Left) {
  b.Box(x, y, w, h);
  b.Label("", x + 2, y + 1, w - 4, 8, titulo, FT()).minPt = 3;
  return b.Label(nome, x + 2, y + 9, w - 4, h - 10, valor, FV(), a);
}

// Joins the lines into one text that grows downwards from a starting height of 10. Columns placed
// side by side with this function grow independently of one another.
Element& Memo(Band& b, const std::string& nome, double x, double y, double w, const std::vector<std::string>& linhas,
              report::Font f = FV()) {
  std::string t;
  for (const std::string& l : linhas) t += (t.empty() ? "" : "\n") + l;
  Element& m = b.Memo(nome, x, y, w, 10, t, f);
  m.autoGrow = true;
  return m;
}

std::string Numero(const Ctx& x) { return TfrmDACTeRL::FormatarNumero(x.c.ide.nCT); }

// ---- stubs -----------------------------------------------------------------------------------

void Canhotos(Ctx& x) {
  // Builds the receipt stubs of page 1. All variants are created and added, and their visible
  // flags decide which ones print.
  const cte::TCTe& c = x.c;
  const double W = x.W;
  const bool aereo = c.ide.modal == dc::mdAereo;
  const bool tipoComCanhoto = c.ide.tpCTe == cte::tcNormal || c.ide.tpCTe == cte::tcComplemento;
  // Only prRodape sends the stub to the page footer. Every other position, the left one included,
  // uses the page header.
  const bool rodape = x.d.PosCanhoto == dc::prRodape;
  const BandKind tipo = rodape ? BandKind::PageFooter : BandKind::PageHeader;
  Band corte;
  corte.name = "rlb_DivisaoRecibo";
  corte.kind = tipo;
  corte.pages = Pages::First;
  corte.height = 12;
  corte.Line(0, 6, W, 6).dotted = true;

  Band padrao;
  padrao.name = "rlb_01_Recibo";
  padrao.kind = tipo;
  padrao.pages = Pages::First;
  padrao.height = 72;
  padrao.Box(0, 0, W, 68);
  padrao.Memo("", 4, 2, W - 140, 18, kDeclaracao, FT());
  padrao.Box(0, 20, 200, 24);
  padrao.Label("", 2, 21, 60, 8, "NOME", FT());
  padrao.Box(0, 44, 200, 24);
  padrao.Label("", 2, 45, 60, 8, "RG", FT());
  padrao.Box(200, 20, 200, 48);
  padrao.Label("", 202, 58, 196, 8, "ASSINATURA / CARIMBO", FT(), Align::Center);
  padrao.Box(400, 20, W - 530, 24);
  padrao.Label("", 402, 21, 120, 8, "CHEGADA DATA/HORA", FT());
  padrao.Label("", 402, 31, 120, 10, "__/__/__    __:__", FV());
  padrao.Box(400, 44, W - 530, 24);
  padrao.Label("", 402, 45, 120, 8, "SAÍDA DATA/HORA", FT());
  padrao.Label("", 402, 55, 120, 10, "__/__/__    __:__", FV());
  padrao.Box(W - 130, 0, 130, 68);
  padrao.Label("", W - 128, 4, 126, 14, x.os ? "CT-E OS" : "CT-E", Fonte(9.75, true, kFonte), Align::Center);
  padrao.Label("rllNumCTe1", W - 128, 24, 126, 12, "N. " + Numero(x), FV(true), Align::Center);
  padrao.Label("rllSerie1", W - 128, 40, 126, 12, "SÉRIE: " + std::to_string(c.ide.serie), FV(true), Align::Center);
  // The standard stub needs its layout selected, a normal or complementary CT-e and a modal other
  // than air, which has a stub of its own.
  padrao.visible = x.d.PosCanhotoLayout == dc::prlPadrao && tipoComCanhoto && !aereo;

  Band barra;
  barra.name = "rlb_01_ReciboBarra";
  barra.kind = tipo;
  barra.pages = Pages::First;
  // The summary option adds 20 units above the dividing rule, moving the rule from 20 to 40 and
  // the band's height from 65 to 85. The barcode keeps 29 units in both cases, since its height is
  // measured from the rule.
  const double extra = x.d.ExibeResumoCanhoto ? 20 : 0;
  barra.height = 65 + extra;
  barra.Box(0, 0, W, barra.height - 2);
  barra.Memo("", 4, 2, W - 8, 16, kDeclaracao, FT());
  const double regua = 20 + extra;
  barra.Line(0, regua, W, regua);
  barra.Label("", 4, regua + 2, 150, 8, "DATA DE RECEBIMENTO", FT());
  barra.Label("", 160, regua + 2, 200, 8, "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR", FT());
  barra.Box(W - 300, regua, 300, barra.height - 2 - regua);
  barra.Label("", W - 296, regua + 1, 292, 10,
              "CT-e Nº " + Numero(x) + "  Série " + std::to_string(c.ide.serie), FV(true), Align::Center);
  barra.Add(DfeBarrasChave("rlbCodigoBarrasRecibo", qv::text::CaracteresChave(c.infCTe.Id), W - 296, regua + 12, 292,
                           barra.height - regua - 16));
  // The barcode stub depends on the chosen layout alone; neither the CT-e type nor the modal is
  // tested here.
  barra.visible = x.d.PosCanhotoLayout == dc::prlBarra;

  Band aer;
  aer.name = "rlb_01_Recibo_Aereo";
  // Fixed as a page header, unlike the other stubs, whose kind follows PosCanhoto.
  aer.kind = BandKind::PageHeader;
  aer.pages = Pages::First;
  aer.height = 116;
  aer.Box(0, 0, W, 112);
  aer.Memo("", 4, 2, W - 8, 10, kDeclaracao, FT());
  aer.Memo("", 4, 12, W - 8, 40,
           kAvisoAereo,
           Fonte(5.25, false, kFonte));
  // The first pass draws the sender's half on the left and the second the recipient's half on the
  // right, with the same fields.
  for (int lado = 0; lado < 2; ++lado) {
    const double x0 = lado * W / 2;
    aer.Box(x0, 54, W / 2, 58);
    aer.Label("", x0 + 2, 55, W / 2 - 4, 8, lado ? "DESTINATÁRIO / RECEBEDOR" : "EXPEDIDOR / REMETENTE",
              Fonte(6, true, kFonte), Align::Center);
    aer.Label("", x0 + 2, 66, 150, 8, "NOME", FT());
    aer.Label("", x0 + 2, 80, 150, 8, "RG", FT());
    aer.Label("", x0 + 2, 94, 150, 8, "DATA / HORA", FT());
    aer.Label("", x0 + W / 4, 94, 150, 8, "ASSINATURA", FT());
  }
  aer.visible = aereo && tipoComCanhoto;

  // The air stub is never moved: a page header of page 1 between the other stubs' places and the header.
  if (x.d.PosCanhoto == dc::prCabecalho) {
    // The order of these calls is the order on paper. At the top the cut line comes after the
    // stubs, so it lies between them and the document. The bands are moved from and must not be
    // used afterwards.
    x.r.bands.push_back(std::move(padrao));
    x.r.bands.push_back(std::move(barra));
    x.r.bands.push_back(std::move(corte));
  } else {
    // At the foot, and at the left as designed: the cut line above the stub.
    x.r.bands.push_back(std::move(corte));
    x.r.bands.push_back(std::move(padrao));
    x.r.bands.push_back(std::move(barra));
  }
  x.r.bands.push_back(std::move(aer));
}

// ---- header ----------------------------------------------------------------------------------

void Cabecalho(Ctx& x, const AreaProtocolo& prot) {
  // Draws the page header: issuer on the left, then title, identification and key, and below them
  // the service fields and the protocol area.
  const cte::TCTe& c = x.c;
  const double W = x.W;
  Band& b = x.r.AddBand("rlb_02_Cabecalho", BandKind::PageHeader, 184);
  // Left edge of everything beside the issuer; the issuer's block ends 2 units before it.
  const double xe = 315;
  const bool qr = !qv::text::Apara(c.infCTeSupl.qrCodCTe).empty();
  // A QR code text reserves 128 units on the right. Without one, xq is the full width, and the
  // title, number row and key spread over the space.
  const double xq = qr ? W - 128 : W;

  // Issuer.
  b.Box(0, 0, xe - 2, 124);
  const std::vector<std::string> linhas = LinhasEmitente(x.d, c, true);
  DfeMontarEmitente(b, x.d,
                    {.x = 0, .y = 0, .w = xe - 2, .h = 122, .logoW = 100, .logoH = 90,
                     .fonteNome = Fonte(9, true, kFonte), .fonteLinhas = FV(),
                     .expandido = {.x = 2, .y = 3, .w = 311, .h = 121}},
                    c.emit.xNome, linhas);

  // Title, modal, identification.
  const double wt = (xq - xe) * 0.62;
  b.Box(xe, 0, wt, 44);
  b.Label("", xe, 2, wt, 16, x.os ? "DACTE OS" : "DACTE", Fonte(12, true, kFonte), Align::Center);
  b.Memo("", xe + 2, 19, wt - 4, 22,
         x.os ? "Documento Auxiliar do Conhecimento de Transporte Eletrônico para Outros Serviços"
              : "Documento Auxiliar do Conhecimento de Transporte Eletrônico",
         FV(), Align::Center);
  Campo(b, "rllModal", xe + wt, 0, xq - xe - wt, 44, "MODAL", dc::TpModalToStrText(c.ide.modal), Align::Center)
      .font = Fonte(9, true, kFonte);
  // The row is measured in fifths of its width. The shares 0.75, 0.55, 1.0, 0.7 and 2 add up to 5,
  // so the last box ends exactly at xq; changing one share means changing another.
  const double wc = (xq - xe) / 5;
  Campo(b, "rllModelo", xe, 44, wc * 0.75, 26, "MODELO", std::to_string(c.ide.modelo), Align::Center);
  Campo(b, "rllSerie", xe + wc * 0.75, 44, wc * 0.55, 26, "SÉRIE", std::to_string(c.ide.serie), Align::Center);
  Campo(b, "rllNumCte", xe + wc * 1.3, 44, wc * 1.0, 26, "NÚMERO", Numero(x), Align::Center);
  // The braces are placeholders resolved when the report is rendered, as the page count is not
  // known yet. The zero before each is literal text: page 2 of 3 reads 02/03.
  Campo(b, "rllPageNumber", xe + wc * 2.3, 44, wc * 0.7, 26, "FOLHA", "0{PAGE}/0{PAGES}", Align::Center);
  Campo(b, "rllEmissao", xe + wc * 3, 44, wc * 2, 26, "DATA E HORA DE EMISSÃO", FormatarDataHora(c.ide.dhEmi),
        Align::Center);

  // Key.
  b.Box(xe, 70, xq - xe, 54);
  // The barcode narrows from 419 to 298 units when the QR code takes the right side.
  b.Add(DfeBarrasChave("rlbCodigoBarras", qv::text::CaracteresChave(c.infCTe.Id), xe + 4, 72, qr ? 298 : 419, 30));
  b.Label("", xe + 2, 103, 100, 8, "Chave de acesso", FT());
  b.Label("rllChave", xe + 2, 111, xq - xe - 4, 12, FormatarChave(c.infCTe.Id), Fonte(8.25, true, kFonte),
          Align::Center)
      .minPt = 1;
  if (qr) {
    b.Box(xq, 0, W - xq, 124);
    b.Add(DfeQrCode("imgQRCode", c.infCTeSupl.qrCodCTe, xq + 3, 15, 122, 94));
  }

  // Type, service, the taker or the globalised fields, the protocol area.
  Campo(b, "rllTipoCte", 0, 124, 80, 30, "TIPO DO CT-E", pcteConversaoCTe::TipoCTeToDescricao(c.ide.tpCTe));
  Campo(b, "rllTipoServico", 80, 124, 95, 30, "TIPO DO SERVIÇO",
        pcteConversaoCTe::TipoServicoToDescricao(c.ide.tpServ));
  Campo(b, "rllInscSuframa", 175, 124, xe - 177, 30, "INSC. SUFRAMA DO DESTINATÁRIO", c.dest.ISUF);
  std::string t1, v1, t2, v2;
  // The same space has three uses: the CFOP for a version 3 CT-e OS, the globalised indicator for
  // other version 3 documents, and taker with form of payment for older ones.
  if (x.v3 && x.os) {
    t1 = "CÓDIGO FISCAL DE OPERAÇÕES E PRESTAÇÕES - NATUREZA DA OPERAÇÃO";
    v1 = Cfop(c);
  } else if (x.v3) {
    t1 = "INDICADOR DO CT-E GLOBALIZADO";
    t2 = "INFORMAÇÕES DO CT-E GLOBALIZADO";
    v1 = c.ide.indGlobalizado == dc::tiSim ? "SIM" : "NÃO";
    // The globalised text is printed only when the indicator says yes, even if the document
    // carries one.
    if (c.ide.indGlobalizado == dc::tiSim) v2 = c.infCTeNorm.infGlobalizado.xObs;
  } else {
    t1 = "TOMADOR DO SERVIÇO";
    // A named toma4 takes precedence over the toma03 code, the same test TomadorImpresso applies
    // to the taker's data.
    v1 = pcteConversaoCTe::TomadorToDescricao(!c.ide.toma4.xNome.empty() ? c.ide.toma4.toma : c.ide.toma03.Toma);
    t2 = "FORMA DE PAGAMENTO";
    v2 = pcteConversaoCTe::FormaPagamentoToDescricao(c.ide.forPag);
  }
  if (x.v3 && x.os) {
    // The CFOP with its description takes the full 313 units. The other variants split them into
    // 130 and 183.
    Campo(b, "rllIndicador", 0, 154, xe - 2, 30, t1, v1);
  } else {
    Campo(b, "rllIndicador", 0, 154, 130, 30, t1, v1);
    Campo(b, "rllInfGlobalizado", 130, 154, xe - 132, 30, t2, v2);
  }
  b.Box(xe, 124, W - xe, 30);
  b.Label("rllConsulta1", xe + 2, 126, W - xe - 4, 10,
          "Consulta de autenticidade no portal nacional do CT-e, no site da Sefaz", FV(), Align::Center)
      .visible = prot.consulta;
  b.Label("rllConsulta2", xe + 2, 138, W - xe - 4, 10, "Autorizadora, ou em " + x.d.EnderecoPortalNacional, FV(),
          Align::Center)
      .visible = prot.consulta;
  // The contingency barcode shares its box with the two consultation lines. They do not collide,
  // because Protocolo turns the consultation lines off whenever it fills this key.
  Element& fs = b.Add(DfeBarrasChave("rlbCodigoBarrasFS", prot.chaveContingencia, xe + 10, 126, W - xe - 20, 26));
  fs.visible = !prot.chaveContingencia.empty();
  Campo(b, "rllProtocolo", xe, 154, W - xe, 30, prot.legenda, prot.texto, Align::Center).font = FV(true);
}

// ---- page 1 bands -------------------------------------------------------------------------------

struct ParteImpressa {
  std::string titulo, xNome, linha1, linha2, mun, cep, doc, ie, pais, fone;
};

// The block is 60 units high, which is why DadosDACTe places its two rows of parties at 52 and
// 112.
void Parte(Band& b, double x, double y, double w, const ParteImpressa& p) {
  b.Box(x, y, w, 60);
  b.Label("", x + 2, y + 1, 70, 9, p.titulo, Fonte(6, true, kFonte));
  b.Label("", x + 72, y + 1, w - 74, 9, p.xNome, FV(true)).minPt = 4;
  b.Label("", x + 2, y + 10, w - 4, 9, p.linha1, FV());
  b.Label("", x + 2, y + 19, w - 4, 9, p.linha2, FV());
  b.Label("", x + 2, y + 28, w * 0.7, 9, "MUNICÍPIO: " + p.mun, FV());
  b.Label("", x + w * 0.7, y + 28, w * 0.3 - 2, 9, "CEP: " + p.cep, FV());
  b.Label("", x + 2, y + 37, w * 0.6, 9, "CNPJ/CPF: " + p.doc, FV());
  b.Label("", x + w * 0.6, y + 37, w * 0.4 - 2, 9, "INSCRIÇÃO ESTADUAL: " + p.ie, FV());
  b.Label("", x + 2, y + 47, w * 0.6, 9, "PAÍS: " + p.pais, FV());
  b.Label("", x + w * 0.6, y + 47, w * 0.4 - 2, 9, "FONE: " + FormatarFone(p.fone), FV());
}

// The values are given by position and must follow the field order of ParteImpressa. As every
// member is a string, a swapped pair would still compile and print under the wrong caption.
ParteImpressa DeParte(const std::string& titulo, const cte::TParte& p, const cte::TEndereco& e) {
  return {titulo,
          p.xNome,
          e.xLgr + ", " + e.nro,
          e.xCpl + " - " + e.xBairro,
          e.xMun + " - " + e.UF,
          FormatarCEP(e.CEP),
          TfrmDACTeRL::FormatarCNPJCPF(p.CNPJCPF),
          p.IE,
          e.xPais,
          p.fone};
}

// Finds the taker in this order: toma for model 67, a toma4 that has a name, then the party the
// toma03 code points to. An unlisted code gives a block with its title and empty values.
ParteImpressa TomadorImpresso(const cte::TCTe& c) {
  const cte::TToma4& t4 = c.ide.toma4;
  if (c.ide.modelo == 67) return DeParte("TOMADOR DO SERVIÇO", c.toma, c.toma.enderToma);
  if (!t4.xNome.empty()) {
    // toma4 is not a TParte, so its fields are copied into a temporary one for DeParte. The result
    // holds its own strings and does not refer back to it.
    cte::TParte p;
    p.xNome = t4.xNome, p.CNPJCPF = t4.CNPJCPF, p.IE = t4.IE, p.fone = t4.fone;
    return DeParte("TOMADOR DO SERVIÇO", p, t4.enderToma);
  }
  switch (c.ide.toma03.Toma) {
    case cte::tmRemetente: return DeParte("TOMADOR DO SERVIÇO", c.rem, c.rem.enderReme);
    case cte::tmExpedidor: return DeParte("TOMADOR DO SERVIÇO", c.exped, c.exped.enderExped);
    case cte::tmRecebedor: return DeParte("TOMADOR DO SERVIÇO", c.receb, c.receb.enderReceb);
    case cte::tmDestinatario: return DeParte("TOMADOR DO SERVIÇO", c.dest, c.dest.enderDest);
    default: return {"TOMADOR DO SERVIÇO", {}, {}, {}, {}, {}, {}, {}, {}, {}};
  }
}

// The taker's row spans the full width and is 40 units high from y; callers set their band's
// height to suit.
void LinhaTomador(Band& b, double y, double W, const ParteImpressa& t) {
  b.Box(0, y, W, 40);
  b.Label("", 2, y + 1, 100, 9, "TOMADOR DO SERVIÇO", Fonte(6, true, kFonte));
  b.Label("rllTomadorNome", 102, y + 1, W - 104, 9, t.xNome, FV(true));
  b.Label("", 2, y + 11, W - 4, 9, t.linha1 + " - " + t.linha2, FV());
  b.Label("", 2, y + 21, W * 0.4, 9, "MUNICÍPIO: " + t.mun, FV());
  b.Label("", W * 0.4, y + 21, W * 0.2, 9, "CEP: " + t.cep, FV());
  b.Label("", W * 0.6, y + 21, W * 0.4, 9, "CNPJ/CPF: " + t.doc, FV());
  b.Label("", 2, y + 30, W * 0.4, 9, "PAÍS: " + t.pais, FV());
  b.Label("", W * 0.4, y + 30, W * 0.3, 9, "INSCRIÇÃO ESTADUAL: " + t.ie, FV());
  b.Label("", W * 0.7, y + 30, W * 0.3, 9, "FONE: " + FormatarFone(t.fone), FV());
}

void DadosDACTe(Ctx& x) {
  const cte::TCTe& c = x.c;
  const double W = x.W;
  // The CT-e OS has its own, shorter band, with start, end, states crossed and taker, and leaves
  // before the blocks of the cargo parties.
  if (x.os) {
    Band& b = x.r.AddBand("rlb_03_DadosDACTe_OS", BandKind::Detail, 69);
    Campo(b, "rllInicio", 0, 0, W / 3, 26, "INÍCIO DA PRESTAÇÃO", Local(c.ide.xMunIni, c.ide.UFIni, c.ide.cMunIni));
    Campo(b, "rllTermino", W / 3, 0, W / 3, 26, "TÉRMINO DA PRESTAÇÃO", Local(c.ide.xMunFim, c.ide.UFFim, c.ide.cMunFim));
    // States are joined with a dash between them: SP and MG give "SP - MG", and an empty route
    // leaves the field blank.
    std::string percurso;
    for (int i = 0; i < c.ide.infPercurso.Count(); ++i)
      percurso += (percurso.empty() ? "" : " - ") + c.ide.infPercurso[i].UFPer;
    Campo(b, "rllPercurso", 2 * W / 3, 0, W - 2 * W / 3, 26, "PERCURSO DO VEÍCULO", percurso);
    LinhaTomador(b, 27, W, TomadorImpresso(c));
    return;
  }
  Band& b = x.r.AddBand("rlb_03_DadosDACTe", BandKind::Detail, 202);
  Campo(b, "rllNatOperacao", 0, 0, W, 26, "CFOP - NATUREZA DA OPERAÇÃO", Cfop(c));
  Campo(b, "rllOrigPrestacao", 0, 26, W / 2, 26, "ORIGEM DA PRESTAÇÃO", Local(c.ide.xMunIni, c.ide.UFIni, c.ide.cMunIni));
  Campo(b, "rllDestPrestacao", W / 2, 26, W / 2, 26, "DESTINO DA PRESTAÇÃO",
        Local(c.ide.xMunFim, c.ide.UFFim, c.ide.cMunFim));
  Parte(b, 0, 52, W / 2, DeParte("REMETENTE", c.rem, c.rem.enderReme));
  Parte(b, W / 2, 52, W / 2, DeParte("DESTINATÁRIO", c.dest, c.dest.enderDest));
  // A dispatcher without a name gets just the titled box. DeParte would otherwise print the bare
  // commas and dashes it puts between empty address fields. The receiver below is treated the same
  // way.
  Parte(b, 0, 112, W / 2, c.exped.xNome.empty() ? ParteImpressa{"EXPEDIDOR", {}, {}, {}, {}, {}, {}, {}, {}, {}}
                                                 : DeParte("EXPEDIDOR", c.exped, c.exped.enderExped));
  Parte(b, W / 2, 112, W / 2, c.receb.xNome.empty() ? ParteImpressa{"RECEBEDOR", {}, {}, {}, {}, {}, {}, {}, {}, {}}
                                                     : DeParte("RECEBEDOR", c.receb, c.receb.enderReceb));
  LinhaTomador(b, 172, W, TomadorImpresso(c));
  // The taker's row starts at 172 and is 40 high, so it ends at 212. This height replaces the one
  // the band was opened with and leaves 2 units below.
  b.height = 214;
}

void Carga(Ctx& x) {
  const cte::TCTe& c = x.c;
  const double W = x.W;
  // Cargo data is shown for normal and substitute CT-e, never for the CT-e OS. The flag also
  // governs the insurance band below.
  const bool aplica = (c.ide.tpCTe == cte::tcNormal || c.ide.tpCTe == cte::tcSubstituto) && !x.os;
  Band& b = x.r.AddBand("rlb_04_DadosNotaFiscal", BandKind::Detail, 90);
  b.visible = aplica;
  const cte::TInfCarga& k = c.infCTeNorm.infCarga;
  Campo(b, "rllProdPredominante", 0, 0, W * 0.45, 26, "PRODUTO PREDOMINANTE", k.proPred);
  Campo(b, "rllOutrasCaracCarga", W * 0.45, 0, W * 0.35, 26, "OUTRAS CARACTERÍSTICAS DA CARGA", k.xOutCat);
  Campo(b, "rllVlrTotalMerc", W * 0.8, 0, W * 0.2, 26, "VALOR TOTAL DA MERCADORIA", Valor(k.vCarga.ToDouble()),
        Align::Right);
  // The false asks for the A4 texts, where a volume and its unit share one line.
  const Quantidades q = QuantidadesCarga(c, false);
  static const char* const kTitulos[] = {"PESO BRUTO (Kg)", "PESO BASE CÁLC. (Kg)", "PESO AFERIDO (Kg)",
                                         "CUBAGEM (M3)", "QTDE. VOLUMES (Unid)"};
  static const char* const kNomes[] = {"rlmQtdUnidMedida1", "rlmQtdUnidMedida2", "rlmQtdUnidMedida3",
                                       "rlmQtdUnidMedida4", "rlmQtdUnidMedida5"};
  // Left edges and widths of the five columns, index for index with the titles, the names and
  // q.coluna. The last width depends on W, so the column ends 4 units before the right edge.
  const double xs[] = {5, 118, 232, 341, 456}, ws[] = {100, 100, 100, 100, W - 460};
  // The box and the separators follow the bottom of the band, because the memos inside may grow
  // past the 20 units drawn here.
  b.Box(0, 26, W, 20).toBandBottom = true;
  for (int i = 0; i < 5; ++i) {
    b.Label("", xs[i], 27, ws[i], 8, kTitulos[i], FT());
    Memo(b, kNomes[i], xs[i], 36, ws[i], q.coluna[i]);
    if (i > 0) b.Line(xs[i] - 6, 26, xs[i] - 6, 46).toBandBottom = true;
  }
  // Fields of 26 and a quantity box of 20 end at 46; the band is cut to 48 for its starting
  // height.
  b.height = 48;
  // The insurance band exists only for versions before 3.00; for later ones it is not added at
  // all.
  if (!x.v3) {
    Band& s = x.r.AddBand("rlb_04_Seguro", BandKind::Detail, 30);
    s.visible = aplica;
    s.Box(0, 0, W, 12);
    s.Label("", 2, 1, W / 4, 9, "NOME DA SEGURADORA", FT());
    s.Label("", 2 + W / 4, 1, W / 4, 9, "RESPONSÁVEL", FT());
    s.Label("", 2 + W / 2, 1, W / 4, 9, "NÚMERO DA APÓLICE", FT());
    s.Label("", 2 + 3 * W / 4, 1, W / 4, 9, "NÚMERO DA AVERBAÇÃO", FT());
    // One list per column, filled in step, so line n of each column belongs to insurance n.
    std::vector<std::string> col[4];
    for (int i = 0; i < c.infCTeNorm.seg.Count(); ++i) {
      const cte::TSegCollectionItem& sg = c.infCTeNorm.seg[i];
      col[0].push_back(sg.xSeg);
      col[1].push_back(pcteConversaoCTe::RspSegToDescricao(sg.respSeg));
      col[2].push_back(sg.nApol);
      col[3].push_back(sg.nAver);
    }
    for (int i = 0; i < 4; ++i) Memo(s, "rlmSeguro" + std::to_string(i + 1), 2 + i * W / 4, 13, W / 4 - 4, col[i]);
  }
}

void Complemento(Ctx& x) {
  const cte::TCTe& c = x.c;
  Band& b = x.r.AddBand("rlb_05_Complemento", BandKind::Detail, 40);
  b.visible = c.ide.tpCTe == cte::tcComplemento;
  TituloBanda(b, x.W, "CT-e COMPLEMENTADO");
  std::vector<std::string> col[2];
  // Up to version 3.00 a complement names a single key; later versions carry a list. The small
  // tolerance keeps a version read as 3.0 on the first side despite floating-point error. Note
  // that x.v3 is already true for 3.00.
  if (c.infCTe.versao <= 3.0 + 1e-9) {
    col[0].push_back(c.infCteComp.chCTe);
  } else {
    // Keys alternate between the halves: the first and third go left, the second and fourth right.
    for (int i = 0; i < c.infCteComp10.Count(); ++i) col[i % 2].push_back(c.infCteComp10[i].chCTe);
  }
  for (int i = 0; i < 2; ++i) {
    b.Label("", 2 + i * x.W / 2, 12, x.W / 2 - 4, 8, "CHAVE DO CT-E COMPLEMENTADO", FT());
    Memo(b, "rlmComplChave" + std::to_string(i + 1), 2 + i * x.W / 2, 21, x.W / 2 - 4, col[i]);
  }
}

void ProdutosPerigosos(Ctx& x) {
  const auto& peri = x.c.infCTeNorm.aereo.peri;
  Band& b = x.r.AddBand("rlb_06_ProdutosPerigosos", BandKind::Detail, 34);
  // Shown whenever the air data lists dangerous goods; the modal itself is not tested.
  b.visible = peri.Count() > 0;
  TituloBanda(b, x.W, "INFORMAÇÕES SOBRE OS PRODUTOS PERIGOSOS");
  static const char* const kT[] = {"NRO. ONU", "NOME APROPRIADO", "CLASSE/SUBCLASSE E RISCO SUBSIDIÁRIO",
                                   "GRUPO DE EMBALAGEM", "QTDE TOTAL PRODUTO"};
  std::vector<std::string> col[5];
  for (int i = 0; i < peri.Count(); ++i) {
    col[0].push_back(peri[i].nONU);
    col[1].push_back({});
    col[2].push_back({});
    col[3].push_back({});
    col[4].push_back(Quantidade(peri[i].qTotProd.ToDouble()));
  }
  const double w5 = x.W / 5;
  for (int i = 0; i < 5; ++i) {
    b.Label("", i * w5 + 2, 12, w5 - 4, 8, kT[i], FT()).minPt = 3;
    Memo(b, "rlmPerigosos" + std::to_string(i + 1), i * w5 + 2, 21, w5 - 4, col[i]);
  }
}

// Describes the service of a CT-e OS. For other models the band is added but stays hidden.
void PrestacaoServico(Ctx& x) {
  const cte::TCTe& c = x.c;
  Band& b = x.r.AddBand("rlb_CTeOS_PrestacaoServico", BandKind::Detail, 34);
  b.visible = x.os;
  TituloBanda(b, x.W, "INFORMAÇÕES DA PRESTAÇÃO DO SERVIÇO");
  b.Label("", 2, 12, 100, 8, "QUANTIDADE", FT());
  b.Label("", 120, 12, 300, 8, "DESCRIÇÃO DOS SERVIÇOS PRESTADOS", FT());
  const double q = c.infCTeNorm.infServico.qCarga;
  // Quantity and description share one line, set apart by 25 spaces. A quantity of zero is left
  // out instead of printed as 0.
  Memo(b, "rlmServico", 2, 21, x.W - 4,
       {"  " + (q == 0 ? std::string() : Quantidade(q)) + std::string(25, ' ') + c.infCTeNorm.infServico.xDescServ});
}

// The IBS and the CBS of the reform (imp/IBSCBS and vTotDFe) in a row of their own under the ICMS's: no
// published layout of the DACTE shows them yet, and the document's figures are printed as it carries them.
void IbsCbs(Band& b, const cte::TCTe& c, double W, double y) {
  // The row needs 37 units from y, 11 for the title strip and 26 for the fields. Valores reserves
  // 38 for it.
  const dfe::ibscbs::Tributacao& t = c.imp.IBSCBS;
  const dfe::ibscbs::Grupo& g = t.gIBSCBS;
  auto v = [](const qv::data::Currency& m) { return Valor(m.ToDouble()); };
  // The rate applied: the effective one where the classification reduces it.
  auto aliquota = [](const dfe::ibscbs::Parte& p) { return Quantidade((p.temRed ? p.pAliqEfet : p.p).ToDouble()); };
  b.Box(0, y, W, 11, kCinza);
  b.Label("", 0, y + 1, W, 10, "INFORMAÇÕES RELATIVAS AO IBS E À CBS", Fonte(6.75, true, kFonte), Align::Center);
  // Without the tax group the amounts and rates are left blank, not shown as zero, while the
  // classification and the total still print. The total falls back to the service value when the
  // document has no vTotDFe.
  const struct {
    const char* nome;
    const char* titulo;
    std::string valor;
  } campos[] = {
      {"rllCSTIBSCBS", "CST / CLASSIF. TRIB.", t.CST + " / " + t.cClassTrib},
      {"rllBaseIBSCBS", "BASE CÁLC. IBS/CBS", t.temGrupo ? v(g.vBC) : std::string()},
      {"rllAliqIBSUF", "ALÍQ. IBS UF", t.temGrupo ? aliquota(g.gIBSUF) : std::string()},
      {"rllVlrIBSUF", "VALOR IBS UF", t.temGrupo ? v(g.gIBSUF.v) : std::string()},
      {"rllAliqIBSMun", "ALÍQ. IBS MUN.", t.temGrupo ? aliquota(g.gIBSMun) : std::string()},
      {"rllVlrIBSMun", "VALOR IBS MUN.", t.temGrupo ? v(g.gIBSMun.v) : std::string()},
      {"rllAliqCBS", "ALÍQ. CBS", t.temGrupo ? aliquota(g.gCBS) : std::string()},
      {"rllVlrCBS", "VALOR CBS", t.temGrupo ? v(g.gCBS.v) : std::string()},
      {"rllVlrTotDFe", "TOTAL C/ IBS E CBS", v(c.imp.temVTotDFe ? c.imp.vTotDFe : c.vPrest.vTPrest)},
  };
  // The width is shared equally by the entries of the table, so adding one narrows them all. The
  // last takes what remains, so rounding leaves no gap at the right edge.
  const double w = W / std::size(campos);
  for (std::size_t i = 0; i < std::size(campos); ++i)
    Campo(b, campos[i].nome, i * w, y + 11, i + 1 == std::size(campos) ? W - i * w : w, 26, campos[i].titulo,
          campos[i].valor, i == 0 ? Align::Left : Align::Right);
}

void Valores(Ctx& x) {
  const cte::TCTe& c = x.c;
  const double W = x.W;
  // The presence of a CST is what marks a document as carrying IBS and CBS; without it neither the
  // row nor its space appears.
  const bool reforma = !c.imp.IBSCBS.CST.empty();
  // Heights add up by section: 117 as a base, 27 more for the federal taxes of the CT-e OS and 38
  // for IBS and CBS. A CT-e OS with both takes 182, and its last field ends at 181.
  const double altura = (x.os ? 144 : 117) + (reforma ? 38 : 0);
  Band& b = x.r.AddBand("rlb_06_ValorPrestacao", BandKind::Detail, altura);
  TituloBanda(b, W, "COMPONENTES DO VALOR DA PRESTAÇÃO DE SERVIÇO");
  const double wc = (W - 160) / 3;
  // Every component prints: past the fourth row the columns grow, k mod 3 still choosing the column.
  std::vector<std::string> nomes[3], valores[3];
  // Components run across before going down: five of them fill the columns with two, two and one.
  // Names and values are added in step, so they stay on the same line.
  for (int k = 0; k < c.vPrest.Comp.Count(); ++k) {
    nomes[k % 3].push_back(c.vPrest.Comp[k].xNome);
    valores[k % 3].push_back(Valor(c.vPrest.Comp[k].vComp.ToDouble()));
  }
  b.Box(0, 11, W - 160, 56).toBandBottom = false;
  for (int i = 0; i < 3; ++i) {
    const double x0 = i * wc;
    b.Label("", x0 + 2, 12, wc * 0.6, 8, "NOME", FT());
    b.Label("", x0 + wc * 0.6, 12, wc * 0.4 - 4, 8, "VALOR", FT(), Align::Right);
    Memo(b, "rlmCompNome" + std::to_string(i + 1), x0 + 2, 21, wc * 0.6 - 2, nomes[i]);
    Element& v = Memo(b, "rlmCompValor" + std::to_string(i + 1), x0 + wc * 0.6, 21, wc * 0.4 - 4, valores[i]);
    v.align = Align::Right;
    if (i > 0) b.Line(x0, 11, x0, 67);
  }
  Campo(b, "rllVlrTotServico", W - 160, 11, 160, 28, "VALOR TOTAL DO SERVIÇO", Valor(c.vPrest.vTPrest.ToDouble()),
        Align::Right)
      .font = Fonte(8.25, true, kFonte);
  Campo(b, "rllVlrTotReceber", W - 160, 39, 160, 28, "VALOR A RECEBER", Valor(c.vPrest.vRec.ToDouble()), Align::Right)
      .font = Fonte(8.25, true, kFonte);

  // ICMS by the situation.
  const cte::TICMS& icms = c.imp.ICMS;
  std::string bc, aliq, vicms, red, st;
  auto v = [](const qv::data::Currency& m) { return Valor(m.ToDouble()); };
  // Each situation reads its own ICMS group. A situation not listed leaves every field blank, so
  // no zero is printed for a tax that does not apply.
  switch (icms.SituTrib) {
    case dc::cst00: bc = v(icms.ICMS00.vBC), aliq = v(icms.ICMS00.pICMS), vicms = v(icms.ICMS00.vICMS); break;
    case dc::cst20:
      bc = v(icms.ICMS20.vBC), aliq = v(icms.ICMS20.pICMS), vicms = v(icms.ICMS20.vICMS), red = v(icms.ICMS20.pRedBC);
      break;
    // The figures are those of the tax withheld earlier. Version 3 has no ICMS ST field, so the
    // value goes under VALOR ICMS there and under ICMS ST in older versions.
    case dc::cst60:
      bc = v(icms.ICMS60.vBCSTRet), aliq = v(icms.ICMS60.pICMSSTRet);
      (x.v3 ? vicms : st) = v(icms.ICMS60.vICMSSTRet);
      break;
    case dc::cst90:
      bc = v(icms.ICMS90.vBC), aliq = v(icms.ICMS90.pICMS), vicms = v(icms.ICMS90.vICMS), red = v(icms.ICMS90.pRedBC);
      break;
    case dc::cstICMSOutraUF:
      bc = v(icms.ICMSOutraUF.vBCOutraUF), aliq = v(icms.ICMSOutraUF.pICMSOutraUF),
      vicms = v(icms.ICMSOutraUF.vICMSOutraUF), red = v(icms.ICMSOutraUF.pRedBCOutraUF);
      break;
    default: break;
  }
  TituloBanda(b, W, "COMPONENTES DO VALOR DA PRESTAÇÃO DE SERVIÇO");
  Band& t = b;
  // Top of the tax section, just under the components' box, which ends at 67. The rows below are
  // placed relative to it.
  const double y = 68;
  t.Box(0, y, W, 11, kCinza);
  t.Label("", 0, y + 1, W, 10, "INFORMAÇÕES RELATIVAS AO IMPOSTO", Fonte(6.75, true, kFonte), Align::Center);
  Campo(t, "rllSitTrib", 0, y + 11, 260, 26, "SITUAÇÃO TRIBUTÁRIA",
        qv::text::Maiusculas(dc::CSTICMSToDescStr(icms.SituTrib)));
  Campo(t, "rllBaseCalc", 260, y + 11, 90, 26, "BASE DE CÁLCULO", bc, Align::Right);
  Campo(t, "rllAliqICMS", 350, y + 11, 70, 26, "ALÍQ. ICMS", aliq, Align::Right);
  Campo(t, "rllVlrICMS", 420, y + 11, 90, 26, "VALOR ICMS", vicms, Align::Right);
  // Version 3 gives the reduction the rest of the row; older versions keep 100 units for it and
  // put ICMS ST after it.
  if (x.v3) {
    Campo(t, "rllRedBaseCalc", 510, y + 11, W - 510, 26, "% RED.BC.CALC.", red, Align::Right);
  } else {
    Campo(t, "rllRedBaseCalc", 510, y + 11, 100, 26, "% RED.BC.CALC.", red, Align::Right);
    Campo(t, "rllICMS_ST", 610, y + 11, W - 610, 26, "ICMS ST", st, Align::Right);
  }
  // Federal taxes print for the CT-e OS only, in a row 38 units below the ICMS title.
  if (x.os) {
    const cte::TinfTribFed& f = c.imp.infTribFed;
    const double w5 = W / 5, y2 = y + 38;
    Campo(t, "rllPIS", 0, y2, w5, 26, "VALOR DO PIS", v(f.vPIS), Align::Right);
    Campo(t, "rllCOFINS", w5, y2, w5, 26, "VALOR COFINS", v(f.vCOFINS), Align::Right);
    Campo(t, "rllIR", 2 * w5, y2, w5, 26, "VALOR DO IMPOSTO DE RENDA", v(f.vIR), Align::Right);
    Campo(t, "rllINSS", 3 * w5, y2, w5, 26, "VALOR DO INSS", v(f.vINSS), Align::Right);
    Campo(t, "rllCSLL", 4 * w5, y2, W - 4 * w5, 26, "VALOR DO CSLL", v(f.vCSLL), Align::Right);
  }
  // The IBS and CBS row comes last: 38 units below the ICMS title, or 76 when the federal row
  // stands between them.
  if (reforma) IbsCbs(t, c, W, y + (x.os ? 76 : 38));
  b.height = altura;
}

// The documents band of one page: its title, the two halves' lines.
void BandaDocumentos(Ctx& x, const std::vector<TLinhaDocumentosDACTe>& linhas, std::size_t de, std::size_t ate,
                     const std::string& nome, const std::string& tituloCnpj, const std::string& tituloSerie) {
  const double W = x.W;
  Band& b = x.r.AddBand(nome, BandKind::Detail, 60);
  // Page 1 starts at row 0 and needs no break. The first continuation band starts at 0 of its own
  // list too, so MontarRetrato sets this flag again for those bands.
  b.newPageBefore = de > 0;
  TituloBanda(b, W, "DOCUMENTOS ORIGINÁRIOS");
  // One line per row and half, each value on its own label so a key never wraps.
  std::vector<const TLinhaDocumentosDACTe*> rows;
  // The range takes de and leaves out ate. The pointers refer to the caller's rows and are used
  // only within this call.
  for (std::size_t i = de; i < ate; ++i) rows.push_back(&linhas[i]);
  // Captions end at 21 and each row adds 10: ten rows make 123. An empty list still reserves one
  // row, giving 33.
  const double alto = 21 + 10 * static_cast<double>(std::max<std::size_t>(rows.size(), 1)) + 2;
  b.Box(0, 11, W, alto - 11);
  b.Line(W / 2, 11, W / 2, alto);
  for (int lado = 0; lado < 2; ++lado) {
    const double x0 = lado * W / 2 + 2;
    b.Label("", x0, 12, 75, 8, "TP DOC.", FT());
    b.Label("", x0 + 77, 12, 215, 8, tituloCnpj, FT());
    b.Label("", x0 + 294, 12, W / 2 - 298, 8, tituloSerie, FT());
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const TLinhaDocumentosDACTe& l = *rows[i];
      const std::string& tipo = lado ? l.TIPO_2 : l.TIPO_1;
      // A half without a kind prints nothing. This covers the right side of the last row when the
      // number of documents is odd.
      if (tipo.empty()) continue;
      const double y = 21 + 10 * static_cast<double>(i);
      // Element names combine the side and the row's index in the list passed in: the right half
      // of row 3 ends in 2_3.
      const std::string sufixo = std::to_string(lado + 1) + "_" + std::to_string(de + i);
      b.Label("rllTipoDoc" + sufixo, x0, y, 75, 10, tipo, FV());
      b.Label("rllCNPJCPF" + sufixo, x0 + 77, y, 215, 10, lado ? l.CNPJCPF_2 : l.CNPJCPF_1, FV()).minPt = 1;
      b.Label("rllSerieNro" + sufixo, x0 + 294, y, W / 2 - 298, 10, lado ? l.DOCUMENTO_2 : l.DOCUMENTO_1, FV());
    }
  }
  // The height is known only once the rows are counted, so it replaces the 60 given at creation.
  b.height = alto + 1;
}

// Prints the rows that fit page 1 and hands back the others with the two column captions, so the
// continuation bands repeat the same headings.
void Documentos(Ctx& x, std::vector<TLinhaDocumentosDACTe>& continuacao, std::string& tCnpj, std::string& tSerie) {
  const cte::TCTe& c = x.c;
  // Unlike the cargo band, documents are also shown for a complementary CT-e.
  const bool aplica = (c.ide.tpCTe == cte::tcNormal || c.ide.tpCTe == cte::tcComplemento ||
                       c.ide.tpCTe == cte::tcSubstituto) &&
                      !x.os;
  const cte::TInfDoc& inf = c.infCTeNorm.infDoc;
  const bool anteriores = c.infCTeNorm.docAnt.emiDocAnt.Count() > 0;
  tCnpj = "CNPJ/CPF EMITENTE", tSerie = "SÉRIE/NRO. DOCUMENTO";
  // The tests run from weakest to strongest, each overwriting the one before. A CT-e listing both
  // NF-e and other documents ends up with the tax number caption, although NF-e rows carry a key
  // in that column.
  if (inf.infNF.Count() > 0 || anteriores) tCnpj = "CNPJ/CPF EMITENTE", tSerie = "SÉRIE/NRO. DOCUMENTO";
  if (inf.infNFe.Count() > 0 || anteriores) tCnpj = "CHAVE DO DF-e", tSerie.clear();
  if (inf.infOutros.Count() > 0) tCnpj = "CNPJ/CPF EMITENTE", tSerie.clear();
  // The qualifier is needed to reach the list builder of the shared blocks, since this function
  // has the same name.
  const auto linhas = TfrmDACTeRL::CriaDataSetDocumentos(dacte::Documentos(c, false));
  const std::size_t p1 = std::min<std::size_t>(linhas.size(), kLinhasPagina1);
  BandaDocumentos(x, linhas, 0, p1, "rlb_07_HeaderItens", tCnpj, tSerie);
  // back() is the band BandaDocumentos has just added, so nothing may be appended between the two
  // calls.
  x.r.bands.back().visible = aplica;
  // Rows are carried over only when the band applies; otherwise a hidden band would still bring
  // visible continuation pages. With 25 documents there are 13 rows: 10 stay and 3 are carried.
  if (aplica) continuacao.assign(linhas.begin() + static_cast<std::ptrdiff_t>(p1), linhas.end());
}

void AnuladoSubstituido(Ctx& x) {
  const cte::TCTe& c = x.c;
  Band& b = x.r.AddBand("rlb_Cte_Anulado_Substituido", BandKind::Detail, 40);
  const bool anu = c.ide.tpCTe == cte::tcAnulacao, sub = c.ide.tpCTe == cte::tcSubstituto;
  b.visible = anu || sub;
  TituloBanda(b, x.W, "CT-e ANULADO / SUBSTITUÍDO");
  const std::string palavra = x.os ? "CT-E OS" : "CT-E";
  // Draws one half, with i 0 for the left and 1 for the right. Number and key form a single text
  // in which padding sets the columns apart.
  auto lado = [&](int i, const std::string& fecho, const std::string& chave) {
    const double x0 = i * x.W / 2 + 2;
    b.Label("rllTituloAnuSub" + std::to_string(i + 1), x0, 12, x.W / 2 - 4, 9,
            DfeCompletar("NÚMERO", 24) + "CHAVE  " + palavra + fecho, FT());
    // The number is cut out of the key itself, and a key that is too short leaves it blank.
    const std::string numero = chave.size() >= 34 ? chave.substr(25, 9) : std::string();
    b.Label("rllChaveAnuSub" + std::to_string(i + 1), x0, 22, x.W / 2 - 4, 10,
            DfeCompletar(numero, 17) + FormatarChave(chave), FV());
  };
  // An annulment fills only the left half. A substitution uses both, for the replaced CT-e and for
  // the one that annulled it.
  if (anu) lado(0, "  ANUALADO", c.infCteAnu.chCte);
  if (sub) {
    lado(0, "  SUBSTITUÍDO", c.infCTeNorm.infCteSub.chCte);
    lado(1, "  DE ANULAÇÃO", c.infCTeNorm.infCteSub.refCteAnu);
  }
  b.Box(0, 11, x.W, 24);
}

void FluxoCarga(Ctx& x) {
  const cte::TCTe& c = x.c;
  Band& b = x.r.AddBand("rlb_Fluxo_Carga", BandKind::Detail, 44);
  // The route forecast belongs to air transport from version 3.00 on and is never shown on a CT-e
  // OS.
  b.visible = x.v3 && !x.os && c.ide.modal == dc::mdAereo;
  TituloBanda(b, x.W, "PREVISÃO DO FLUXO DA CARGA");
  const double w3 = x.W / 3;
  std::vector<std::string> pass;
  // Each stop goes on a line of its own, so the middle column grows with the number of stops.
  for (int i = 0; i < c.Compl.fluxo.pass.Count(); ++i) pass.push_back(c.Compl.fluxo.pass[i].xPass);
  const char* t = "SIGLA/CÓD. INT. DA FILIAL/PORTO/ESTAÇÃO/AEROPORTO DE ";
  b.Label("", 2, 12, w3 - 4, 8, std::string(t) + "ORIGEM", Fonte(5, false, kFonte));
  b.Label("", w3 + 2, 12, w3 - 4, 8, std::string(t) + "PASSAGEM", Fonte(5, false, kFonte));
  b.Label("", 2 * w3 + 2, 12, w3 - 4, 8, std::string(t) + "DESTINO", Fonte(5, false, kFonte));
  Memo(b, "rlmOrigem", 2, 21, w3 - 4, {c.Compl.fluxo.xOrig});
  Memo(b, "rlmPassagem", w3 + 2, 21, w3 - 4, pass);
  Memo(b, "rlmDestino", 2 * w3 + 2, 21, w3 - 4, {c.Compl.fluxo.xDest});
}

void Observacoes(Ctx& x, const AreaProtocolo& prot) {
  const cte::TCTe& c = x.c;
  std::string obs = DfeQuebrasDeLinha(c.Compl.xObs, false);
  const auto tp = c.ide.tpEmis;
  // DPEC is left out here because Protocolo sets the flag for it as well and the next block writes
  // the same sentence; otherwise it would print twice.
  if (prot.linhaContingencia && tp != dc::teDPEC)
    obs += (obs.empty() ? "" : "\n") + std::string("DACTE em Contingência - Impresso em decorrência de problemas técnicos.");
  if (tp == dc::teDPEC) {
    obs += (obs.empty() ? "" : "\n") + std::string("DACTE em Contingência - Impresso em decorrência de problemas técnicos.");
    // The receipt line is added only when the caller states, through EPECEnviado, that the EPEC
    // was sent.
    if (x.d.EPECEnviado) obs += "\nEPEC regularmente recebida pela Receita Federal do Brasil";
  }
  obs = DfeQuebrasDeLinha(obs, true);
  const int cStat = c.procCTe.cStat;
  std::string marca;
  // The test environment is checked first, so its mark prevails over cancelled or denied.
  if (c.ide.tpAmb == dc::taHomologacao) {
    // Texts shorter than five lines are padded with breaks: an empty one gets six, and one of
    // three lines gets three more. Five lines or more stay as they are.
    int linhas = obs.empty() ? 0 : 1 + static_cast<int>(std::count(obs.begin(), obs.end(), '\n'));
    if (linhas < 5)
      while (linhas < 6) obs += "\n", ++linhas;
    marca = c.procCTe.nProt.empty() ? "CT-e NÃO ENVIADO, SEM VALOR FISCAL - HOMOLOGAÇÃO"
                                    : "CT-e SEM VALOR FISCAL - AMBIENTE DE HOMOLOGAÇÃO";
  } else if (cStat <= 0) {
    marca = c.procCTe.nProt.empty() ? "CT-e NÃO ENVIADO, SEM VALOR FISCAL" : "AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL";
  } else {
    // Later tests overwrite earlier ones. A document with Cancelada set and status 100 reads as
    // cancelled, with 110 as denied, and with a status outside these three it shows the
    // authority's own reason.
    if (cStat == 101 || x.d.Cancelada) marca = "CT-e CANCELADO";
    if (cStat == 110) marca = "CT-e DENEGADO";
    if (cStat != 100 && cStat != 101 && cStat != 110) marca = c.procCTe.xMotivo;
  }
  Band& b = x.r.AddBand("rlb_09_Obs", BandKind::Detail, 68);
  TituloBanda(b, x.W, "OBSERVAÇÕES");
  b.Box(0, 11, x.W, 20).toBandBottom = true;
  Element& m = b.Memo("rlmObs", 3, 13, x.W - 6, 10, obs, FV());
  m.autoGrow = true;
  // The mark is laid over the observations in large grey type, so both occupy the same area of the
  // band.
  Element& mk = b.Label("rllMsgTeste", 0, 16, x.W, 26, marca, Fonte(18, true, kFonte), Align::Center);
  mk.color = 0x808080;
  mk.visible = !marca.empty();
  mk.minPt = 6;
  // The taller band makes room for the mark, which reaches down to 42; without a mark 36 units are
  // enough.
  b.height = marca.empty() ? 36 : 68;
}

void VeiculosNovos(Ctx& x) {
  const cte::TCTe& c = x.c;
  Band& b = x.r.AddBand("rlb_06_VeiculosNovos", BandKind::Detail, 40);
  // Depends on the vehicle list alone, whatever the type or modal.
  b.visible = c.infCTeNorm.veicNovos.Count() > 0;
  TituloBanda(b, x.W, "INFORMAÇÕES SOBRE OS VEÍCULOS NOVOS TRANSPORTADOS");
  static const char* const kT[] = {"CHASSI", "COR", "MARCA/MODELO", "VR. UNIT. DO VEÍCULO", "FRETE UNITÁRIO"};
  std::vector<std::string> col[5];
  // The plain number with a comma before the decimals: no grouping, no fixed decimals.
  auto plano = [](const qv::data::Currency& v) {
    std::string s = FormatarFloat("0.####", v.ToDouble());
    return s;
  };
  for (int i = 0; i < c.infCTeNorm.veicNovos.Count(); ++i) {
    const cte::TVeicNovosCollectionItem& v = c.infCTeNorm.veicNovos[i];
    col[0].push_back(v.chassi);
    col[1].push_back(v.cCor + " - " + v.xCor);
    col[2].push_back(v.cMod);
    col[3].push_back(plano(v.vUnit));
    col[4].push_back(plano(v.vFrete));
  }
  const double w5 = x.W / 5;
  // The frame and the separators run to the band's bottom, so they follow the columns when many
  // vehicles make them grow.
  b.Box(0, 11, x.W, 20).toBandBottom = true;
  for (int i = 0; i < 5; ++i) {
    b.Label("", i * w5 + 2, 12, w5 - 4, 8, kT[i], FT());
    Memo(b, "rlmVeic" + std::to_string(i + 1), i * w5 + 2, 21, w5 - 4, col[i]);
    if (i > 0) b.Line(i * w5, 11, i * w5, 31).toBandBottom = true;
  }
  b.height = 36;
}

void Seguradora(Ctx& x) {
  const cte::TCTe& c = x.c;
  Band& b = x.r.AddBand("rlb_Dados_Seguradora", BandKind::Detail, 44);
  // Shown for the CT-e OS and for multimodal transport. Older versions also have the insurance
  // band of Carga.
  b.visible = x.os || c.ide.modal == dc::mdMultimodal;
  TituloBanda(b, x.W, "SEGURO DA VIAGEM");
  // Indexed by the numeric value of respSeg, so the order must match that enumeration. A value
  // outside the table leaves the responsible party blank.
  static const char* const kResp[] = {"Remetente", "Expedidor", "Recebedor", "Destinatário", "Emitente", "Tomador"};
  std::vector<std::string> col[3];
  for (int i = 0; i < c.infCTeNorm.seg.Count(); ++i) {
    const cte::TSegCollectionItem& s = c.infCTeNorm.seg[i];
    const auto r = static_cast<std::size_t>(s.respSeg);
    col[0].push_back(r < std::size(kResp) ? kResp[r] : "");
    col[1].push_back(s.xSeg);
    col[2].push_back(s.nApol);
  }
  static const char* const kT[] = {"RESPONSÁVEL", "NOME DA SEGURADORA", "NÚMERO DA APÓLICE"};
  const double w3 = x.W / 3;
  for (int i = 0; i < 3; ++i) {
    b.Label("", i * w3 + 2, 12, w3 - 4, 8, kT[i], FT());
    Memo(b, "rlmSeg" + std::to_string(i + 1), i * w3 + 2, 21, w3 - 4, col[i]);
  }
}

// Adds the road, air and water bands in every case; visibility lets at most one print, and only
// for a normal CT-e. For a modal without a band here nothing is shown.
void Modais(Ctx& x) {
  const cte::TCTe& c = x.c;
  const double W = x.W;
  const bool normal = c.ide.tpCTe == cte::tcNormal;
  const auto m = c.ide.modal;
  {
    Band& b = x.r.AddBand("rlb_10_ModRodFracionado", BandKind::Detail, 44);
    b.visible = normal && m == dc::mdRodoviario;
    const cte::TRodo& r = c.infCTeNorm.rodo;
    const bool lota = r.lota == cte::ltSim;
    // Only versions before 3.00 tell full loads from fractional ones in the title.
    TituloBanda(b, W, !x.v3 ? (lota ? "DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO - LOTAÇÃO"
                                    : "DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO - CARGA FRACIONADA")
                           : "DADOS ESPECÍFICOS DO MODAL RODOVIÁRIO");
    const dfe::TDateTime prog = c.Compl.Entrega.comData.dProg;
    if (x.os && x.v3) {
      const cte::TRodoOS& o = c.infCTeNorm.rodoOS;
      // Either registration on the vehicle's owner is enough to take the whole set from the owner,
      // even if the other is blank. With neither, the carrier's own registrations and the issuer's
      // CNPJ are used, so the two sources never mix.
      const bool prop = !o.veic.prop.TAF.empty() || !o.veic.prop.NroRegEstadual.empty();
      Campo(b, "rllTAF", 0, 11, 148, 30, "TERMO AUTORIZAÇÃO DE FRETAMENTO", prop ? o.veic.prop.TAF : o.TAF);
      Campo(b, "rllRegEstadual", 148, 11, 148, 30, "Nº DE REGISTRO ESTADUAL",
            prop ? o.veic.prop.NroRegEstadual : o.NroRegEstadual);
      Campo(b, "rllPlaca", 296, 11, 148, 30, "PLACA DO VEÍCULO", o.veic.placa);
      Campo(b, "rllRENAVAM", 444, 11, 148, 30, "RENAVAM DO VEÍCULO", o.veic.RENAVAM);
      Campo(b, "rllCNPJCPFProp", 592, 11, W - 592, 30, "CNPJ/CPF", prop ? o.veic.prop.CNPJCPF : c.emit.CNPJ);
    } else {
      Campo(b, "rllRntrcEmpresa", 0, 11, 150, 30, "RNTRC DA EMPRESA", r.RNTRC);
      // Left edge of the delivery date. It is 150 in version 3 and moves to 330 when CIOT and the
      // load indicator stand before it.
      double xx = 150;
      if (!x.v3) {
        Campo(b, "rllCIOT", 150, 11, 120, 30, "CIOT", r.CIOT);
        Campo(b, "rllLotacao", 270, 11, 60, 30, "LOTAÇÃO", lota ? "SIM" : "NÃO");
        xx = 330;
      }
      // Older versions prefer the date in the road data and fall back to the scheduled delivery
      // date; version 3 uses the latter only. Zero means no date and prints blank.
      const dfe::TDateTime data = !x.v3 && r.dPrev > 0 ? r.dPrev : prog;
      Campo(b, "rllDtPrevEntrega", xx, 11, 130, 30, "DATA PREVISTA DE ENTREGA", data > 0 ? FormatarData(data) : "");
      b.Box(xx + 130, 11, W - xx - 130, 30);
      b.Memo("", xx + 132, 14, W - xx - 136, 24,
             "ESTE CONHECIMENTO DE TRANSPORTE ATENDE À LEGISLAÇÃO DE TRANSPORTE RODOVIÁRIO EM VIGOR", FV(true),
             Align::Center);
    }
  }
  {
    Band& b = x.r.AddBand("rlb_12_ModAereo", BandKind::Detail, 97);
    b.visible = normal && m == dc::mdAereo;
    TituloBanda(b, W, "INFORMAÇÕES ESPECÍFICAS DO MODAL AÉREO");
    const cte::TAereo& a = c.infCTeNorm.aereo;
    Campo(b, "rllCaracAdServico", 0, 11, W / 2, 26, "CARACTERÍSTICAS ADICIONAIS DO SERVIÇO", c.Compl.xCaracSer);
    Campo(b, "rllCaracAdTransporte", W / 2, 11, W / 2, 26, "CARACTERÍSTICAS ADICIONAIS DO TRANSPORTE", c.Compl.xCaracAd);
    Campo(b, "rllNumOCA", 0, 37, 120, 26, "NÚMERO OPERACIONAL", a.nOCA);
    Campo(b, "rllTrecho", 120, 37, 100, 26, "TRECHO", "");
    Campo(b, "rllCL", 220, 37, 50, 26, "CL", a.tarifa.CL);
    Campo(b, "rllCodigoTarifa", 270, 37, 80, 26, "CÓDIGO", a.tarifa.cTar);
    Campo(b, "rllValorTarifa", 350, 37, 100, 26, "VALOR", FormatarFloat(",0.00", a.tarifa.vTar.ToDouble()), Align::Right);
    // The number is filled with zeros to ten digits, so 123 prints as 0000000123, while an empty
    // one stays empty instead of becoming ten zeros.
    Campo(b, "rllMinuta", 450, 37, W - 450, 26, "NÚMERO DA MINUTA",
          a.nMinu.empty() ? "" : ZerosEsquerda(a.nMinu, 10));
    Campo(b, "rllLojaAgenteEmissor", 0, 63, W / 2, 26, "LOJA OU AGENTE EMISSOR", "");
    Campo(b, "rllRetira", W / 2, 63, 60, 26, "RETIRA", c.ide.retira == cte::rtSim ? "SIM" : "NÃO");
    Campo(b, "rllDadosRetira", W / 2 + 60, 63, W / 2 - 60, 26, "DADOS RELATIVOS A RETIRADA DA CARGA", c.ide.xDetRetira);
  }
  {
    Band& b = x.r.AddBand("rlb_13_ModAquaviario", BandKind::Detail, 92);
    b.visible = normal && m == dc::mdAquaviario;
    TituloBanda(b, W, "DADOS ESPECÍFICOS DO MODAL AQUAVIÁRIO");
    const cte::TAquav& a = c.infCTeNorm.aquav;
    std::string balsas;
    // Barge names are joined by a slash into one field.
    for (int i = 0; i < a.balsa.Count(); ++i) balsas += (balsas.empty() ? "" : "/") + a.balsa[i].xBalsa;
    static const char* const kDir[] = {"NORTE", "LESTE", "SUL", "OESTE"};
    Campo(b, "rllPortoEmbarque", 0, 11, W / 2, 26, "PORTO DE EMBARQUE", "");
    Campo(b, "rllPortoDestino", W / 2, 11, W / 2, 26, "PORTO DE DESTINO", "");
    Campo(b, "rllIndNavio", 0, 37, W / 2, 26, "IDENTIFICAÇÃO DO NAVIO / REBOCADOR", a.xNavio);
    Campo(b, "rllBCAFRMM", W / 2, 37, W / 4, 26, "VR DA B. DE CALC. AFRMM", FormatarFloat(",0.00", a.vPrest.ToDouble()),
          Align::Right);
    Campo(b, "rllValorAFRMM", 3 * W / 4, 37, W / 4, 26, "VLR DO AFRMM", FormatarFloat(",0.00", a.vAFRMM.ToDouble()),
          Align::Right);
    // Two outcomes only: whatever is not inland navigation prints as coastal.
    Campo(b, "rllTipoNav", 0, 63, 120, 26, "TIPO DE NAVEGAÇÃO", a.tpNav == dc::tnInterior ? "INTERIOR" : "CABOTAGEM");
    // Indexed by the direction's numeric value, in the order of the table. The limit of 3 keeps
    // larger values within it, so 5 would print "OESTE".
    Campo(b, "rllDirecao", 120, 63, 80, 26, "DIREÇÃO", kDir[std::min<std::size_t>(a.direc, 3)]);
    Campo(b, "rllIdBalsas", 200, 63, (W - 200) / 2, 26, "IDENTIFICAÇÃO DA(S) BALSA(S)", balsas);
    Campo(b, "rllIdConteineres", 200 + (W - 200) / 2, 63, (W - 200) / 2, 26, "IDENTIFICAÇÃO DOS CONTÊINERES", "");
  }
}

void AreasReservadas(Ctx& x) {
  const cte::TCTe& c = x.c;
  Band& b = x.r.AddBand("rlb_16_DadosExcEmitente", BandKind::Detail, 40);
  std::string esq, dir;
  for (int i = 0; i < c.Compl.ObsCont.Count(); ++i)
    esq += (esq.empty() ? "" : "\n") + c.Compl.ObsCont[i].xCampo + ": " + c.Compl.ObsCont[i].xTexto;
  // The tax authority's additional text comes first and its observations follow, one per line as
  // field and text. With no additional text the first observation starts the area without a
  // leading break.
  if (!qv::text::Apara(c.imp.infAdFisco).empty()) dir = c.imp.infAdFisco;
  for (int i = 0; i < c.Compl.ObsFisco.Count(); ++i)
    dir += (dir.empty() ? "" : "\n") + c.Compl.ObsFisco[i].xCampo + ": " + c.Compl.ObsFisco[i].xTexto;
  // Frame and divider stretch to the band's bottom, so they enclose whichever of the two texts
  // grows longer.
  b.Box(0, 0, x.W, 36).toBandBottom = true;
  b.Line(x.W / 2, 0, x.W / 2, 36).toBandBottom = true;
  b.Label("", 2, 1, x.W / 2 - 4, 8, "USO EXCLUSIVO DO EMISSOR DO CT-E", Fonte(6, true, kFonte), Align::Center);
  b.Label("", x.W / 2 + 2, 1, x.W / 2 - 4, 8, "RESERVADO AO FISCO", Fonte(6, true, kFonte), Align::Center);
  b.Memo("rlmObsExcEmitente", 3, 11, x.W / 2 - 6, 10, DfeQuebrasDeLinha(esq, true), FV()).autoGrow = true;
  b.Memo("rlmObsFisco", x.W / 2 + 3, 11, x.W / 2 - 6, 10, DfeQuebrasDeLinha(dir, true), FV()).autoGrow = true;
}

void Sistema(Ctx& x) {
  Band& b = x.r.AddBand("rlb_17_Sistema", BandKind::Detail, 16);
  std::string esq;
  // The user's name is printed only along with the time; with this option off the left side stays
  // empty and only the system's text goes to the line.
  if (x.d.ImprimirHoraSaida) {
    // On the issuer's state clock, as the document's own times are, whatever zone the machine keeps.
    esq = "DATA / HORA DA IMPRESSÃO: " + FormatarDataHora(dfeAuxiliar::AgoraNaUF(x.c.emit.enderEmit.UF));
    if (!x.d.Usuario.empty()) esq += " - " + x.d.Usuario;
  }
  DfeLinhaSistema(b, 0, 3, x.W, esq, x.d.Sistema, Fonte(6, false, kFonte));
}

report::Report MontarRetrato(const TCTeDACTeRL& d, const cte::TCTe& c) {
  // The values follow the field order of Ctx. The last flag compares with a small tolerance so
  // that a version stored as slightly under 3.0 still counts as version 3.
  Ctx x{d, c, {}, 0, c.ide.modelo == 67, c.infCTe.versao >= 3.0 - 1e-9, {}};
  // Margins must be set before ContentWidth is read below, as the width depends on them, and every
  // section takes its positions from that width.
  x.r.margins = {7, 7, 7, 7};
  x.r.title = "CT-e: " + TfrmDACTeRL::FormatarNumero(c.ide.nCT);
  x.r.author = d.Sistema;
  // Rounded down and reduced by one unit so that borders drawn at the right edge stay inside the
  // printable width.
  x.W = std::floor(x.r.ContentWidth()) - 1;
  // Computed before any band because the header needs its caption and text and the observations
  // need its contingency flag.
  const AreaProtocolo prot = dacte::Protocolo(d, c, ProtocoloFixo(), false);
  Canhotos(x);
  Cabecalho(x, prot);
  DadosDACTe(x);
  Carga(x);
  Complemento(x);
  ProdutosPerigosos(x);
  PrestacaoServico(x);
  Valores(x);
  std::vector<TLinhaDocumentosDACTe> resto;
  std::string tCnpj, tSerie;
  // The rows that do not fit wait in resto while the other sections take their place on page 1;
  // the loop at the end prints them.
  Documentos(x, resto, tCnpj, tSerie);
  AnuladoSubstituido(x);
  FluxoCarga(x);
  Observacoes(x, prot);
  VeiculosNovos(x);
  Seguradora(x);
  Modais(x);
  AreasReservadas(x);
  Sistema(x);
  // Rows past the tenth go on continuation pages under the header, 59 to a page.
  for (std::size_t i = 0; i < resto.size(); i += kLinhasContinuacao)
    BandaDocumentos(x, resto, i, std::min(resto.size(), i + kLinhasContinuacao),
                    "rlb_07_HeaderItens_" + std::to_string(i / kLinhasContinuacao + 2), tCnpj, tSerie);
  // The trailing underscore selects the continuation bands and leaves out the one of page 1. The
  // first of them starts at row 0 of resto, so BandaDocumentos gave it no page break. With 130
  // rows in resto, three bands named _2, _3 and _4 each open a page.
  for (Band& b : x.r.bands)
    if (b.name.rfind("rlb_07_HeaderItens_", 0) == 0) b.newPageBefore = true;
  return x.r;
}

}  // namespace detail_dacte_retrato

// Affects all portraits built afterwards, not one document. While the text is not empty it
// replaces the protocol number and date in the normal area; an empty text brings them back.
void TfrmDACTeRLRetrato::ProtocoloCTe(const std::string& texto) { detail_dacte_retrato::ProtocoloFixo() = texto; }

// Parameters and result have the shape of TfrmDACTeRL::Layout, the form in which the printing,
// file and stream routines receive a layout.
report::Report TfrmDACTeRLRetrato::Montar(const TCTeDACTeRL& d, const cte::TCTe& c) {
  return detail_dacte_retrato::MontarRetrato(d, c);
}

}  // namespace printouts
