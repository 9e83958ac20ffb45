/*
 * Lays out the DANFE, the printed form of an NF-e, as a report of named bands with elements placed
 * at pixel coordinates, upright or in landscape. Montar fills one Contexto with the settings, the
 * note, the block width and left edge, and passes it by reference to the functions that append the
 * bands, so their call order is the band order. The status is worked out once for header and
 * footer, and the column list once for the item captions and the item rows. Two late passes depend
 * on finished bands: landscape titles are turned upwards, and an upright stub at the page foot is
 * moved to the end.
 */
#include "engines/printouts/frlDANFeRL.h"

#include "engines/core/DFeConversaoNFe.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/dfe/DfeKind.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/ProcNFe.h"
#include "engines/printouts/DFeReportPdf.h"
#include "engines/printouts/Formatacao.h"
#include "engines/printouts/LayoutUtil.h"
#include "engines/printouts/NFeDANFeRL.h"
#include "engines/printouts/dfe/DfePrintBlocks.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace printouts {

namespace detail_retrato {

using namespace layout;
using report::Align;
using report::Band;
using report::BandKind;
using report::Element;
using report::Pages;

// Unlisted fonts fall back to Times New Roman. Other functions compare the returned name with
// "Courier New" to pick smaller sizes, so the spelling matters.
std::string Familia(TNomeFonte n) {
  switch (n) {
    case nfCourierNew: return "Courier New";
    case nfArial: return "Arial";
    default: return "Times New Roman";
  }
}

// Everything the fillers share while one note is laid out.
struct Contexto {
  // Both members are references, so the settings and the note must outlive the context. Montar
  // keeps the context local to one call, which guarantees that.
  const TNFeDANFeRL& d;
  const nfe::TNFe& n;
  bool paisagem;
  Estilo e;
  double W = 0;   // width of the blocks
  double X0 = 0;  // left of the blocks (the landscape stub takes the strip before it)
  // Montar replaces this default with d.AltLinhaComun. Band heights and row positions are computed
  // from it, so the blocks grow or shrink together with the setting.
  double h = 30;  // row height
  // The result being built; Montar moves it out at the end, after which the context must not be
  // used.
  report::Report r;
};

// Builds "Rua A, 10 - Sala 2" from "Rua A", "10", "Sala 2" and the separator " - ". A number that
// is empty or "0" is left out together with its comma, and a blank complement is left out together
// with its separator.
std::string Endereco(const std::string& xLgr, const std::string& nro, const std::string& xCpl, const std::string& sepCpl) {
  std::string s = std::string(qv::text::Apara(xLgr));
  if (nro != "0" && !nro.empty()) s += ", " + nro;
  if (!qv::text::Apara(xCpl).empty()) s += sepCpl + std::string(qv::text::Apara(xCpl));
  return s;
}

std::string Numero(const Contexto& c) { return "Nº " + FormatarNumeroNF(c.n.Ide.nNF, c.d.FormatarNumeroDocumento); }
// Series 7 prints as "SÉRIE 7" in landscape and "SÉRIE 007" upright.
std::string Serie(const Contexto& c) {
  return "SÉRIE " + (c.paisagem ? std::to_string(c.n.Ide.serie) : ZerosEsquerda(std::to_string(c.n.Ide.serie), 3));
}

// A text given in the settings replaces the whole summary; otherwise it is made from the issue
// date, the recipient and the note total.
std::string Resumo(const Contexto& c) {
  if (!c.d.TextoResumoCanhoto.empty()) return c.d.TextoResumoCanhoto;
  return "EMISSÃO: " + FormatarData(c.n.Ide.dEmi) + "  -  " + "DEST. / REM.: " + c.n.Dest.xNome + "  -  " +
         "VALOR TOTAL: R$ " + FormatarFloat("#,0.00", c.n.Total.ICMSTot.vNF.ToDouble());
}

// The %s is a marker for text replacement, not a printf format, so the sentence is never used as a
// format string.
std::string FraseRecebemos(const Contexto& c) {
  return SubstituirTodos("RECEBEMOS DE %s OS PRODUTOS / SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADO AO LADO", "%s",
                         c.n.Emit.xNome);
}

// ---- receipt stub ----------------------------------------------------------------------------

void MontarCanhoto(Contexto& c) {
  // Landscape draws a single vertical overlay and returns. Upright, the plain stub and the one
  // with a barcode are both built, and visible selects one of them. Their bands carry fixed names
  // because Montar looks them up later.
  const bool resumo = c.d.ExibeResumoCanhoto;
  const bool barra = c.d.PosCanhotoLayout == prlBarra;
  const bool rodape = c.d.PosCanhoto == prRodape;
  if (c.paisagem) {
    // A vertical stub down the page edge, on page 1 only.
    Band& o = c.r.overlays.emplace_back();
    o.name = "pnlCanhoto";
    o.pages = Pages::First;
    const double altura = c.r.pageHeight - report::MmToPx(c.r.margins.top) - report::MmToPx(c.r.margins.bottom);
    // With the stub at the right, X0 is 20 and W is the floored content width less 87, so the 52
    // px box ends 7 px before that width. At the left it starts at 0 and the blocks begin at 86.
    const double x = rodape ? c.X0 + c.W + 8 : 0;
    o.height = altura;
    o.Box(x, 0, 52, altura);
    // Each label is a strip 12 px wide and hh high whose text is turned by 90 degrees, so hh is
    // the room along the text line and dx selects the line inside the 52 px box.
    auto rot = [&](const std::string& nome, double dx, double y, double hh, const std::string& t, report::Font f) {
      Element& e = o.Label(nome, x + dx, y, 12, hh, t, f, Align::Center);
      e.rotation = 90;
      return &e;
    };
    rot("", 2, altura - 90, 88, "NF-e", Fonte(10, true));
    rot("rllNumNF0", 14, altura - 90, 88, Numero(c), Fonte(7, true));
    rot("rllSERIE0", 26, altura - 90, 88, Serie(c), Fonte(7, true));
    o.Line(x, altura - 92, x + 52, altura - 92);
    rot("rllRecebemosDe", 2, 0, altura - 94, FraseRecebemos(c), Fonte(5));
    if (resumo) rot("rllResumo", 14, 0, altura - 94, Resumo(c), Fonte(6));
    rot("", 26, altura - 260, 166, "DATA DE RECEBIMENTO", Fonte(5));
    rot("", 38, 0, altura - 270, "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR", Fonte(5));
    // The dotted cut line runs between stub and blocks: 4 px before the box when it stands at the
    // right, or 4 px after its 52 px when it stands at the left.
    Element& div = o.Line(rodape ? x - 4 : 56, 0, rodape ? x - 4 : 56, altura);
    div.dotted = true;
    return;
  }
  // The stub, in both variants, and its divider share this kind, so the three stay together at the
  // head or the foot of page 1.
  const BandKind tipo = rodape ? BandKind::PageFooter : BandKind::PageHeader;
  const double W = c.W;
  // The number box takes the last 110 px of the row in both variants. The left box ends at W -
  // 112, which leaves a 2 px gap between them.
  auto parteDireita = [&](Band& b, double alto) {
    b.Box(W - 110, 0, 110, alto);
    b.Label("", W - 108, 2, 106, 16, "NF-e", Fonte(12, true), Align::Center);
    b.Label("rllNumNF0", W - 108, 20, 106, 12, Numero(c), Fonte(9, true), Align::Center);
    b.Label("rllSERIE0", W - 108, 33, 106, 12, Serie(c), Fonte(9, true), Align::Center);
  };
  Band divisao;
  divisao.name = "rlbDivisaoRecibo";
  divisao.kind = tipo;
  divisao.pages = Pages::First;
  divisao.height = 8;
  divisao.Line(0, 4, W, 4).dotted = true;

  Band padrao;
  padrao.name = "rlbReciboHeader";
  padrao.kind = tipo;
  padrao.pages = Pages::First;
  // The summary line pushes the signature row from 15 down to 25. That row keeps its 26 px either
  // way, giving a height of 41 without the summary and 51 with it.
  const double linha = resumo ? 25 : 15;
  padrao.height = linha + 26;
  padrao.Box(0, 0, W - 112, padrao.height);
  padrao.Memo("rllRecebemosDe", 2, 1, W - 116, 8, FraseRecebemos(c), Fonte(5));
  // Here the summary label is always created and hidden when not wanted, while the barcode variant
  // below adds it just when it is wanted.
  Element& res = padrao.Label("rllResumo", 2, 11, W - 116, 10, Resumo(c), Fonte(6), Align::Center);
  res.visible = resumo;
  padrao.Line(0, linha, W - 112, linha);
  padrao.Label("", 2, linha + 3, 120, 7, "DATA DE RECEBIMENTO", Fonte(5));
  padrao.Line(125, linha, 125, padrao.height);
  padrao.Label("", 128, linha + 3, 300, 7, "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR", Fonte(5));
  parteDireita(padrao, padrao.height);
  padrao.visible = !barra;

  Band comBarra;
  comBarra.name = "rlbReciboHeaderBarra";
  comBarra.kind = tipo;
  comBarra.pages = Pages::First;
  comBarra.height = 65 + (resumo ? 20 : 0);
  comBarra.Box(0, 0, W - 112, comBarra.height);
  comBarra.Memo("rllRecebemosDe", 2, 1, W - 116, 8, FraseRecebemos(c), Fonte(5));
  // The signature row starts at 36 with the summary and at 16 without it. As the band is 85 or 65
  // high, 49 px remain below the line in both cases, of which the barcode gets 44.
  const double linhaB = resumo ? 1 + 15 + 20 : 16;
  if (resumo) comBarra.Label("rllResumo", 2, 16, W - 116, 10, Resumo(c), Fonte(6), Align::Center);
  comBarra.Line(0, linhaB, W - 112, linhaB);
  comBarra.Label("", 2, linhaB + 1, 120, 7, "DATA DE RECEBIMENTO", Fonte(5));
  comBarra.Label("", 128, linhaB + 1, 300, 7, "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR", Fonte(5));
  // The bars take what is left of the left box from 360 on: with W at 700 that is 700 - 112 - 364
  // = 224 px. The lower limits of 100 and 10 keep the size positive on a narrow page.
  comBarra.Add(DfeBarrasChave("rlbCodigoBarrasCanhoto", qv::text::CaracteresChave(c.n.infNFe.ID), 360, linhaB + 3,
                              std::max(100.0, W - 112 - 364), std::max(10.0, comBarra.height - linhaB - 5)));
  parteDireita(comBarra, comBarra.height);
  comBarra.visible = barra;

  if (c.d.PosCanhoto == prRodape) {
    // At the foot of page 1: the divider under the additional data, the stub under the divider.
    c.r.bands.push_back(std::move(divisao));
    c.r.bands.push_back(std::move(padrao));
    c.r.bands.push_back(std::move(comBarra));
  } else {
    // At the head of the page the divider comes last, between the stub and the header band that
    // MontarCabecalho adds next.
    c.r.bands.push_back(std::move(padrao));
    c.r.bands.push_back(std::move(comBarra));
    c.r.bands.push_back(std::move(divisao));
  }
}

// ---- header ----------------------------------------------------------------------------------

using Status = DfeStatusImpresso;

constexpr DfeTextosStatus kTextosStatusNFe{.cancelado = "NF-e CANCELADA",
                                           .naoEnviado = "NF-E NÃO ENVIADA PARA SEFAZ",
                                           .naoProtocolado = "NF-e NÃO PROTOCOLADA NA SEFAZ - SEM VALOR FISCAL",
                                           .denegado = "NF-e DENEGADA",
                                           .homologacao = "AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"};
// Handed to the shared status function as the cStat values that count as a denied note.
constexpr int kDenegadaNFe[] = {110, 205, 301, 302};

// Gathers what the shared status function needs from settings and note. A protocol is expected
// just for the teNormal and teSCAN emission modes; MontarCabecalho treats the protocol cell of the
// paper form, DPEC and offline modes separately.
Status CalcularStatus(const Contexto& c) {
  const auto& p = c.n.procNFe();
  const auto tp = c.n.Ide.tpEmis;
  return DfeStatusDoDocumento(dfe::NFeKind, kTextosStatusNFe, kDenegadaNFe,
                              {.cancelado = c.d.Cancelada,
                               .cStat = p.cStat,
                               .xMotivo = p.xMotivo,
                               .deveTerProtocolo = tp == teNormal || tp == teSCAN,
                               .homologacao = c.n.Ide.tpAmb == taHomologacao,
                               .paisagem = c.paisagem});
}

void MontarCabecalho(Contexto& c, const Status& st) {
  const double W = c.W, h = c.h;
  // Height of the three upper boxes. Two rows of cells follow, each h + 1 high: with h at 30 they
  // start at 132 and 163 and end at 194, exactly the band height of 132 + 60 + 2.
  const double alto = 132;
  Band& b = c.r.AddBand("rlbEmitente", BandKind::PageHeader, alto + 2 * h + 2);
  const double x0 = c.X0;
  // The key box takes what the issuer and title boxes leave, so rounding opens no gap. With W at
  // 700 upright the widths are 280, 120 and 300.
  const double wEmit = std::round(W * (c.paisagem ? 0.34 : 0.40));
  const double wDanfe = 120;
  const double xChave = x0 + wEmit + wDanfe;
  const double wChave = W - wEmit - wDanfe;

  // Issuer box.
  b.Box(x0, 0, wEmit, alto);
  b.Label("", x0 + 2, 1, wEmit - 4, 7, "IDENTIFICAÇÃO DO EMITENTE", Fonte(5));
  // The complement is passed empty to Endereco and appended here after a plain blank, ahead of the
  // district, so "Rua A", "10", "Sala 2" and "Centro" start the line as "Rua A, 10 Sala 2 -
  // Centro".
  std::vector<std::string> linhas{
      Endereco(c.n.Emit.EnderEmit.xLgr, c.n.Emit.EnderEmit.nro, "", "") + " " +
          std::string(qv::text::Apara(c.n.Emit.EnderEmit.xCpl)) + " - " +
          std::string(qv::text::Apara(c.n.Emit.EnderEmit.xBairro)) + (c.paisagem ? " CEP:" : " - CEP:") +
          FormatarCEP(c.n.Emit.EnderEmit.CEP) + " - " + c.n.Emit.EnderEmit.xMun + " - " + c.n.Emit.EnderEmit.UF,
      "TEL: " + FormatarFone(c.n.Emit.EnderEmit.fone)};
  if (!c.d.Site.empty()) linhas.push_back(c.d.Site);
  if (!c.d.Email.empty()) linhas.push_back(c.d.Email);
  // A size below 1 counts as not set and becomes 7.
  const double tamEnd = c.d.Fonte().TamanhoFonteEndereco < 1 ? 7 : c.d.Fonte().TamanhoFonteEndereco;
  // A logo width or height that is not positive falls back to 92, each on its own. The setting
  // that puts the logo above the name is honoured upright but ignored in landscape.
  DfeBlocoEmitente emitente{
      .x = x0 + 2,
      .y = 12,
      .w = wEmit - 4,
      .h = alto - 25,
      .logoW = c.d.TamanhoLogoWidth > 0 ? static_cast<double>(c.d.TamanhoLogoWidth) : 92,
      .logoH = c.d.TamanhoLogoHeight > 0 ? static_cast<double>(c.d.TamanhoLogoHeight) : 92,
      .fonteNome = Fonte(c.d.Fonte().TamanhoFonteRazaoSocial, true, c.e.familia),
      .fonteLinhas = Fonte(tamEnd, false, c.e.familia),
      .expandido = {x0 + 2, 14, c.paisagem ? std::min(450.0, wEmit - 4) : 268, 101},
      .alturaNome = 28,
      .topoLinhas = 32,
      .recuo = {static_cast<double>(c.d.RecuoLogo), static_cast<double>(c.d.RecuoEmpresa),
                static_cast<double>(c.d.RecuoEndereco)},
      .logoEmCima = c.d.LogoemCima && !c.paisagem,
      .logoAcima = {x0 + 8, 16, 258, 42},
      .nomeAbaixo = {x0 + 8, 58, 255, 28},
      .linhasAbaixo = {x0 + 8, 80, 255, 25}};
  DfeMontarEmitente(b, c.d, emitente, c.d.ManterNomeImpresso(c.n.Emit.xNome, c.n.Emit.xFant), linhas);

  // DANFE title box.
  const double xd = x0 + wEmit;
  b.Box(xd, 0, wDanfe, alto);
  b.Label("", xd, 2, wDanfe, 18, "DANFE", Fonte(14, true), Align::Center);
  b.Label("", xd, 22, wDanfe, 9, "DOCUMENTO AUXILIAR DA", Fonte(7), Align::Center);
  b.Label("", xd, 31, wDanfe, 9, "NOTA FISCAL ELETRÔNICA", Fonte(7), Align::Center);
  b.Label("", xd + 8, 48, 70, 9, "0 - ENTRADA", Fonte(7));
  b.Label("", xd + 8, 58, 70, 9, "1 - SAÍDA", Fonte(7));
  b.Box(xd + 86, 48, 20, 20);
  // Any value other than tnSaida prints as 0, entry.
  b.Label("rllEntradaSaida", xd + 86, 48, 20, 20, c.n.Ide.tpNF == tnSaida ? "1" : "0", Fonte(12, true), Align::Center)
      .valign = report::VAlign::Middle;
  b.Label("rllNumNF1", xd, 76, wDanfe, 14, Numero(c), Fonte(c.e.familia == "Courier New" ? 7 : 10, true), Align::Center);
  b.Label("rllSERIE1", xd, 92, wDanfe, 12, Serie(c), Fonte(9, true), Align::Center);
  // The page numbers stay as placeholders because the number of pages is unknown until the bands
  // have been spread over them.
  b.Label("rllPageNumber", xd, 108, wDanfe, 12, std::string(c.paisagem ? "FL. " : "fl. ") + "{PAGE}/{PAGES}",
          Fonte(8, true), Align::Center);

  // Key box: status text behind, barcode in front.
  b.Box(xChave, 0, wChave, alto);
  // Added before the barcode at the same place, so the bars come later in the band. The branch on
  // textoEmBaixo further down moves the text away when it is visible.
  Element& xmot = b.Label("rllXmotivo", xChave + 4, 4, wChave - 8, 40, st.texto, Fonte(14, true), Align::Center);
  xmot.valign = report::VAlign::Middle;
  xmot.color = 0x808080;
  xmot.visible = st.textoVisivel && !st.texto.empty();
  xmot.minPt = 6;
  b.Add(DfeBarrasChave("rlbCodigoBarras", qv::text::CaracteresChave(c.n.infNFe.ID), xChave + 4, 4, wChave - 8, 40));
  b.Line(xChave, 48, xChave + wChave, 48);
  b.Label("", xChave + 2, 49, 100, 7, "CHAVE DE ACESSO", Fonte(5));
  Element& chave = b.Label("rllChave", xChave + 2, 56, wChave - 4, 12, FormatarChave(c.n.infNFe.ID),
                           Fonte(c.e.familia == "Courier New" ? 7 : 8, true, c.e.familia), Align::Center);
  // Replaces the position given in the call above and leaves 10 px free on both sides of the key.
  chave.w = wChave - 20;  // its right edge stays 10 px inside the box
  chave.x = xChave + 10;
  chave.minPt = 1;
  b.Line(xChave, 70, xChave + wChave, 70);

  // Portal lines, the contingency barcode or the DPEC lines share the lower part of the box.
  const auto tp = c.n.Ide.tpEmis;
  // From here the emission mode decides what the lower part shows. The paper form modes print a
  // second key and its barcode, DPEC prints its registration or its protocol, offline leaves the
  // value empty, and the other modes print the usual protocol.
  const bool contingenciaFS = tp == teContingencia || tp == teFSDA;
  const int cStat = c.n.procNFe().cStat;
  bool portal1 = false, portal2 = false, portal3 = false;
  std::string legendaProt = st.legendaProtocolo;
  std::string valorProt;
  bool protVisivel = st.protocoloVisivel;
  // A protocol in the settings wins over the one in the note. Otherwise number and date are joined
  // by a blank and trimmed, so a missing half leaves no stray blank.
  const std::string protNormal = c.d.Protocolo.empty()
                                     ? std::string(qv::text::Apara(c.n.procNFe().nProt + " " + FormatarDataHora(c.n.procNFe().dhRecbto)))
                                     : c.d.Protocolo;
  // The contingency bar starts switched on for any mode but teNormal, teSCAN included. The DPEC
  // branch switches it off again once the note has a protocol number.
  bool avisoContingencia = tp != teNormal;
  std::string textoAviso = "DANFE em Contingência - Impresso em decorrência de problemas técnicos";
  std::string chaveContingencia;
  if (contingenciaFS) {
    legendaProt = "DADOS DA NF-E";
    protVisivel = true;
    // The second key needs the NF-e engine. With none attached the string stays empty, and the
    // contingency barcode is then hidden by the test on fs.text.
    if (c.d.MotorNFe()) chaveContingencia = c.d.MotorNFe()->GerarChaveContingencia(c.n);
    valorProt = FormatarChave(chaveContingencia);
  } else if (tp == teDPEC) {
    portal1 = portal2 = true;
    // With no protocol number yet, the cell shows the registration number taken from d.Protocolo,
    // with caption and warning text changed to match. With one, the note prints like an authorised
    // one.
    if (c.n.procNFe().nProt.empty()) {
      textoAviso = "DANFE impresso em contingência - DPEC regularmente recebida pela Receita Federal do Brasil";
      legendaProt = "NÚMERO DE REGISTRO DO EPEC";
      valorProt = c.d.Protocolo;
    } else {
      avisoContingencia = false;
      valorProt = protNormal;
    }
  } else if (tp == teOffLine) {
    valorProt.clear();
  } else {
    // The lines pointing to the portal appear once the note carries a status from the tax
    // authority, that is, a cStat above zero.
    if (cStat > 0) portal1 = portal2 = portal3 = true;
    valorProt = protNormal;
  }
  // The status text and the portal lines compete for the same area. When the text is visible it
  // moves to 72, and the three lines at 74, 84 and 94 are suppressed so they do not print through
  // it.
  const bool textoEmBaixo = xmot.visible;
  if (textoEmBaixo) {
    // The status text takes the lower part when shown; the bars above stay readable.
    xmot.y = 72;
    xmot.h = 34;
  }
  b.Label("lblPortal1", xChave + 2, 74, wChave - 4, 9, "Consulta de autenticidade no portal nacional da NF-e",
          Fonte(7), Align::Center)
      .visible = portal1 && !textoEmBaixo;
  // Landscape appends the hint about the state site to the address itself, which is why lblPortal3
  // is never visible there.
  const std::string endPortal = c.d.EnderecoPortalNacional + (c.paisagem ? " ou no site da Sefaz autorizadora" : "");
  b.Label("lblPortal2", xChave + 2, 84, wChave - 4, 9, endPortal, Fonte(7, true), Align::Center).visible =
      portal2 && !textoEmBaixo;
  b.Label("lblPortal3", xChave + 2, 94, wChave - 4, 9, "ou no site da Sefaz Autorizadora", Fonte(7), Align::Center)
      .visible = portal3 && !textoEmBaixo && !c.paisagem;
  Element& fs = b.Add(
      DfeBarrasChave("rlbCodigoBarrasFS", qv::text::CaracteresChave(chaveContingencia), xChave + 4, 96, wChave - 8, 33));
  fs.visible = contingenciaFS && !fs.text.empty();

  // Nature of operation and protocol; registrations and issuer document.
  const double y1 = alto, y2 = alto + h + 1;
  const double wNat = std::round(W * 0.55);
  Celula(b, c.e, "rllNatOperacao", x0, y1, wNat, h + 1, "NATUREZA DA OPERAÇÃO", c.n.Ide.natOp);
  // Nothing may be added to the band between this cell and the two index lookups below: they reach
  // the caption as the second last element. Value and caption are hidden together, since a caption
  // alone would announce an empty protocol.
  Element& prot = Celula(b, c.e, "rllDadosVariaveis3", x0 + wNat, y1, W - wNat, h + 1, legendaProt, valorProt,
                         Align::Center);
  prot.visible = protVisivel;
  // The caption is the element just before the value.
  b.elements[b.elements.size() - 2].name = "rllDadosVariaveis3_Descricao";
  b.elements[b.elements.size() - 2].visible = protVisivel;
  // The third cell takes the remainder: with W at 700 the widths are 233, 233 and 234.
  const double w3 = std::round(W / 3);
  Celula(b, c.e, "rllInscricaoEstadual", x0, y2, w3, h + 1, "INSCRIÇÃO ESTADUAL", c.n.Emit.IE);
  Celula(b, c.e, "rllInscrEstSubst", x0 + w3, y2, w3, h + 1, "INSCRIÇÃO ESTADUAL DO SUBST. TRIBUTÁRIO", c.n.Emit.IEST);
  Celula(b, c.e, "rllCNPJ", x0 + 2 * w3, y2, W - 2 * w3, h + 1, c.paisagem ? "CNPJ" : "CNPJ / CPF",
         FormatarCNPJouCPF(c.n.Emit.CNPJCPF));

  // On preprinted continuous forms the fixed artwork is already on the paper, so unnamed labels,
  // memos, lines and boxes of this band are hidden, as are the logo and the issuer's name and
  // data. Named values still print. Naming a static element therefore brings it back on such
  // forms, and leaving a value unnamed makes it vanish.
  if (c.d.FormularioContinuo)
    for (Element& el : b.elements)
      if ((el.name.empty() && (el.kind == report::ElementKind::Label || el.kind == report::ElementKind::Memo ||
                               el.kind == report::ElementKind::Line || el.kind == report::ElementKind::Box)) ||
          el.name == "rliLogo" || el.name == "rlmRazaoSocial" || el.name == "rlmDadosEmitente")
        el.visible = false;

  // Grey bars above the items on every page.
  Band& faixa = c.r.AddBand("rlbCanceladaDenegada", BandKind::ColumnHeader, 26);
  faixa.Box(x0, 2, W, 22, kCinzaEscuro, 0);
  faixa.Label("rllCanceladaDenegada", x0, 2, W, 22, st.faixa, Fonte(14, true), Align::Center).valign =
      report::VAlign::Middle;
  // The band is always in the report and merely hidden when the status has no bar text.
  faixa.visible = !st.faixa.empty();
  Band& aviso = c.r.AddBand("rlbAvisoContingencia", BandKind::ColumnHeader, 36);
  aviso.Box(x0, 2, W, 20, kCinzaEscuro, 0);
  aviso.Label("rllAvisoContingencia", x0, 2, W, 20, textoAviso, Fonte(12, true), Align::Center).valign =
      report::VAlign::Middle;
  std::string entrada;
  // The line is filled when the note has both the moment and the reason of entering contingency;
  // with either one missing it stays empty.
  if (c.n.Ide.dhCont > 0 && !c.n.Ide.xJust.empty())
    entrada = "Data / Hora da entrada em contingência: " + FormatarDataHora(c.n.Ide.dhCont) +
              " Motivo contingência: " + c.n.Ide.xJust;
  aviso.Label("rllDadosContingencia", x0, 24, W, 10, entrada, Fonte(7), Align::Center);
  aviso.visible = avisoContingencia;
}

// ---- blocks of page 1 --------------------------------------------------------------------------

void MontarDestinatario(Contexto& c) {
  // Three rows of cells under an 11 px title. In each row the widths are rounded shares of W and
  // the last cell takes the rest, so the right edges line up: with W at 700 the first row is 420,
  // 154 and 126.
  const double W = c.W, h = c.h, x0 = c.X0;
  Band& b = c.r.AddBand("rlbDestinatario", BandKind::Title, 11 + 3 * h + 2 + 2);
  TituloBloco(b, c.e, x0, 0, "DESTINATÁRIO / REMETENTE");
  const auto& d = c.n.Dest;
  const double y = 11;
  const double a = std::round(W * 0.60), bb = std::round(W * 0.22);
  Celula(b, c.e, "rllDestNome", x0, y, a, h, "NOME / RAZÃO SOCIAL", d.xNome);
  // A foreign identifier replaces the CNPJ or CPF and prints without formatting.
  Celula(b, c.e, "rllDestCNPJ", x0 + a, y, bb, h, "CNPJ / CPF",
         d.idEstrangeiro.empty() ? FormatarCNPJouCPF(d.CNPJCPF) : d.idEstrangeiro, Align::Center);
  Celula(b, c.e, "rllEmissao", x0 + a + bb, y, W - a - bb, h, "DATA DA EMISSÃO", FormatarData(c.n.Ide.dEmi), Align::Center);
  const double y2 = y + h + 1;
  const double e1 = std::round(W * 0.45), e2 = std::round(W * 0.22), e3 = std::round(W * 0.12);
  Celula(b, c.e, "rllDestEndereco", x0, y2, e1, h, "ENDEREÇO",
         Endereco(d.EnderDest.xLgr, d.EnderDest.nro, d.EnderDest.xCpl, " "));
  Celula(b, c.e, "rllDestBairro", x0 + e1, y2, e2, h, "BAIRRO / DISTRITO", d.EnderDest.xBairro);
  Celula(b, c.e, "rllDestCEP", x0 + e1 + e2, y2, e3, h, "CEP", FormatarCEP(d.EnderDest.CEP), Align::Center);
  Celula(b, c.e, "rllSaida", x0 + e1 + e2 + e3, y2, W - e1 - e2 - e3, h, "DATA SAÍDA / ENTRADA",
         FormatarData(c.n.Ide.dSaiEnt), Align::Center);
  const double y3 = y + 2 * h + 1;
  const double m1 = std::round(W * 0.34), m2 = std::round(W * 0.20), m3 = std::round(W * 0.06), m4 = std::round(W * 0.20);
  // Version 2.00 of the note keeps the exit time in a field of its own, while for the others it is
  // read from the exit date and time. The version is a floating point number, hence the narrow
  // range instead of a test for equality.
  const dfe::TDateTime hora = c.n.infNFe.Versao > 1.99 && c.n.infNFe.Versao < 2.01 ? c.n.Ide.hSaiEnt : c.n.Ide.dSaiEnt;
  Celula(b, c.e, "rllDestCidade", x0, y3, m1, h, "MUNICÍPIO", d.EnderDest.xMun);
  Celula(b, c.e, "rllDestFone", x0 + m1, y3, m2, h, "FONE / FAX", FormatarFone(d.EnderDest.fone), Align::Center);
  Celula(b, c.e, "rllDestUF", x0 + m1 + m2, y3, m3, h, "UF", d.EnderDest.UF, Align::Center);
  Celula(b, c.e, "rllDestIE", x0 + m1 + m2 + m3, y3, m4, h, "INSCRIÇÃO ESTADUAL", d.IE, Align::Center);
  Celula(b, c.e, "rllHoraSaida", x0 + m1 + m2 + m3 + m4, y3, W - m1 - m2 - m3 - m4, h, "HORA DA SAÍDA",
         FormatarHora(hora), Align::Center);
}

// Serves both the pickup and the delivery place. The prefix keeps the element names distinct, for
// example "rllRetirada" and "Nome" give "rllRetiradaNome".
void MontarLocal(Contexto& c, const std::string& nomeBanda, const std::string& titulo, const nfe::TLocal& l,
                 const std::string& prefixo) {
  const double W = c.W, h = c.h, x0 = c.X0;
  Band& b = c.r.AddBand(nomeBanda, BandKind::Title, 11 + 3 * h + 4);
  // The street decides: with none, the band stays in the report but does not show, even if other
  // fields are filled.
  b.visible = !l.xLgr.empty();
  TituloBloco(b, c.e, x0, 0, titulo);
  const double y = 11, a = std::round(W * 0.55), bb = std::round(W * 0.22);
  Celula(b, c.e, prefixo + "Nome", x0, y, a, h, "NOME / RAZÃO SOCIAL", l.xNome);
  Celula(b, c.e, prefixo + "CNPJ", x0 + a, y, bb, h, "CNPJ / CPF", FormatarCNPJouCPF(l.CNPJCPF), Align::Center);
  Celula(b, c.e, prefixo + "IE", x0 + a + bb, y, W - a - bb, h, "INSCRIÇÃO ESTADUAL", l.IE, Align::Center);
  Celula(b, c.e, prefixo + "Endereco", x0, y + h + 1, a, h, "ENDEREÇO", Endereco(l.xLgr, l.nro, l.xCpl, " - "));
  Celula(b, c.e, prefixo + "Bairro", x0 + a, y + h + 1, bb, h, "BAIRRO / DISTRITO", l.xBairro);
  Celula(b, c.e, prefixo + "CEP", x0 + a + bb, y + h + 1, W - a - bb, h, "CEP", FormatarCEP(l.CEP), Align::Center);
  Celula(b, c.e, prefixo + "Cidade", x0, y + 2 * h + 2, a, h, "MUNICÍPIO", l.xMun);
  Celula(b, c.e, prefixo + "UF", x0 + a, y + 2 * h + 2, bb, h, "UF", l.UF, Align::Center);
  Celula(b, c.e, prefixo + "Fone", x0 + a + bb, y + 2 * h + 2, W - a - bb, h, "TELEFONE / FAX", FormatarFone(l.fone),
         Align::Center);
}

// The band shows when the setting asks for it and there is something to say. From version 4.00 on
// that means an invoice number. In older versions payment at sight or on term is enough, and any
// other payment indicator needs the invoice too.
void MontarFatura(Contexto& c) {
  const double W = c.W, h = c.h, x0 = c.X0;
  Band& b = c.r.AddBand("rlbFaturaReal", BandKind::Title, 11 + h + 1 + 2);
  TituloBloco(b, c.e, x0, 0, "FATURA");
  const auto& f = c.n.Cobr.Fat;
  const bool temFat = !f.nFat.empty();
  bool visivel = c.d.ExibeCampoFatura;
  std::string pagamento, legendaPag = "PAGAMENTO";
  // The small tolerance lets a 4.00 stored slightly below its value still count as 4.00.
  if (c.n.infNFe.Versao >= 4.00 - 1e-9) {
    legendaPag.clear();
    pagamento = "DADOS DA FATURA";
    visivel = visivel && temFat;
  } else {
    switch (c.n.Ide.indPag) {
      case ipVista: pagamento = c.paisagem ? "PAGAMENTO À VISTA" : "PAGAMENTO À VISTA"; break;
      case ipPrazo: pagamento = "PAGAMENTO A PRAZO"; break;
      default:
        pagamento = "OUTROS";
        visivel = visivel && temFat;
        break;
    }
  }
  b.visible = visivel;
  const double y = 11, w5 = std::round(W / 5);
  Celula(b, c.e, "rllFaturaPagamento", x0, y, w5, h + 1, legendaPag, pagamento);
  // With no invoice number, captions and values of the four right-hand cells go blank together, so
  // no amounts of zero appear beside "PAGAMENTO À VISTA".
  auto v = [&](double x) { return temFat ? FormatarValor(x) : std::string(); };
  Celula(b, c.e, "rllFaturaNumero", x0 + w5, y, w5, h + 1, temFat ? "NÚMERO" : "", temFat ? f.nFat : "");
  Celula(b, c.e, "rllFaturaValorOrig", x0 + 2 * w5, y, w5, h + 1, temFat ? "VALOR ORIGINAL" : "", v(f.vOrig.ToDouble()),
         Align::Right);
  Celula(b, c.e, "rllFaturaValorDesc", x0 + 3 * w5, y, w5, h + 1, temFat ? "VALOR DESCONTO" : "", v(f.vDesc.ToDouble()),
         Align::Right);
  Celula(b, c.e, "rllFaturaValorLiq", x0 + 4 * w5, y, W - 4 * w5, h + 1, temFat ? "VALOR LÍQUIDO" : "",
         v(f.vLiq.ToDouble()), Align::Right);
}

// A grid of entries, `porLinha` per row; every entry prints, the frame growing a row at a time.
void MontarGrade(Contexto& c, const std::string& nomeBanda, const std::string& titulo, int porLinha,
                 const std::vector<std::string>& legendas, const std::vector<std::vector<std::string>>& entradas,
                 const std::string& prefixo) {
  // Used for instalments and payments. porLinha and the number of captions are both divisors
  // below, so neither may be zero. The band hides itself when there are no entries.
  const double W = c.W, x0 = c.X0;
  const int n = static_cast<int>(entradas.size());
  // Rounds up: 9 entries at 4 per row give (9 + 3) / 4 = 3 rows, a frame of 27 + 2 * 13 = 53 and a
  // band of 70. An empty list still counts as one row so that the frame has a valid height.
  const int linhas = std::max(1, (n + porLinha - 1) / porLinha);
  const double frame = linhas == 1 ? 27 : 27 + 13.0 * (linhas - 1);
  Band& b = c.r.AddBand(nomeBanda, BandKind::Title, frame + 17);
  b.visible = n > 0;
  TituloBloco(b, c.e, x0, 0, titulo);
  const double y = 11, wg = W / porLinha;
  b.Box(x0, y, W, frame);
  for (int g = 1; g < porLinha; ++g) b.Line(x0 + g * wg, y, x0 + g * wg, y + frame);
  const std::size_t cols = legendas.size();
  const double wc = (wg - 4) / static_cast<double>(cols);
  // The captions are repeated over every group of columns, whether or not an entry falls under it.
  for (int g = 0; g < porLinha; ++g)
    for (std::size_t k = 0; k < cols; ++k)
      b.Label("", x0 + g * wg + 2 + k * wc, y + 1, wc, 7, legendas[k], Fonte(5), k == 0 ? Align::Left : Align::Right);
  // Entries run left to right, then down. With 4 per row, entry index 5 lands in row 1, column 1,
  // and its first value is named with the prefix followed by "0_6". An entry shorter than the
  // caption list leaves its last cells blank.
  for (int i = 0; i < n; ++i) {
    const int linha = i / porLinha, col = i % porLinha;
    for (std::size_t k = 0; k < cols && k < entradas[static_cast<std::size_t>(i)].size(); ++k)
      b.Label(prefixo + std::to_string(k) + "_" + std::to_string(i + 1), x0 + col * wg + 2 + k * wc, y + 10 + linha * 13.0,
              wc, 12, entradas[static_cast<std::size_t>(i)][k], Fonte(7, false, c.e.familia),
              k == 0 ? Align::Left : Align::Right);
  }
}

void MontarDuplicatas(Contexto& c) {
  std::vector<std::vector<std::string>> e;
  for (int i = 0; i < c.n.Cobr.Dup.Count(); ++i) {
    const auto& d = c.n.Cobr.Dup[i];
    e.push_back({d.nDup, FormatarData(d.dVenc), FormatarValor(d.vDup.ToDouble())});
  }
  const int porLinha = c.paisagem ? 5 : 4;
  std::string titulo = "DUPLICATAS";
  // Up to five entries fit one landscape row. That band is 44 px high, and GirarTitulos leaves 44
  // - 15 = 29 px for the upturned title, so the short word is used. A sixth entry adds a row and
  // makes room for the long one.
  if (c.paisagem) titulo = e.size() < 6 ? "DUPL" : "DUPLICATA";
  MontarGrade(c, "rlbFatura", titulo, porLinha, {"Nº DUPLICATA", "VENC.", "VALOR"}, e, "rllFat");
}

void MontarPagamentos(Contexto& c) {
  std::vector<std::vector<std::string>> e;
  for (int i = 0; i < c.n.pag.Count(); ++i) {
    const auto& p = c.n.pag[i];
    // For the payment form fpOutro the note's own description is used if it has one; the remaining
    // cases take the text from the conversion function.
    const std::string desc = p.tPag == fpOutro && !p.xPag.empty() ? p.xPag : FormaPagamentoToDescricao(p.tPag, p.xPag);
    e.push_back({desc, FormatarValor(p.vPag.ToDouble())});
  }
  // When the settings do not ask for the payment frame, MontarGrade gets an empty list and hides
  // the band, which still takes its place in the report.
  const bool mostrar = c.d.ExibeCampoDePagamento == dfeConversaoNFe::eipQuadro;
  std::string titulo = "PAGAMENTO";
  if (c.paisagem) titulo = e.size() < 6 ? "PAGT" : "PAGAMENTO";
  MontarGrade(c, "rlbPagamentoReal", titulo, c.paisagem ? 5 : 4, {"DESCRIÇÃO", "VALOR"}, mostrar ? e : decltype(e){},
              "RLPag");
}

void MontarImposto(Contexto& c) {
  const double W = c.W, h = c.h, x0 = c.X0;
  // The reform's totals (IBSCBSTot, ISTot, vNFTot) in a row of their own under the ICMS's: the
  // technical note leaves the DANFE's layout of the new taxes to a later version, and the
  // authorised note's figures are shown as it totals them.
  const auto& tot = c.n.Total;
  const bool reforma = tot.temIBSCBSTot || tot.temISTot || tot.temVNFTot;
  // The third row is paid for here: with h at 30 the band is 74 high without the new totals and
  // 104 with them.
  Band& b = c.r.AddBand("rlbImposto", BandKind::Title, 11 + (reforma ? 3 : 2) * h + 1 + 2);
  TituloBloco(b, c.e, x0, 0, "CÁLCULO DO IMPOSTO");
  const auto& t = c.n.Total.ICMSTot;
  // The approximate tax column appears when there is an amount and the setting is trbNormal. The
  // first row then has six columns instead of five, and linha narrows them to suit.
  const bool tributos = t.vTotTrib.ToDouble() > 0 && c.d.ImprimeTributos == trbNormal;
  struct Col {
    std::string nome, legenda;
    double valor;
  };
  std::vector<Col> l1{{"rllBaseICMS", "BASE DE CÁLCULO DO ICMS", t.vBC.ToDouble()},
                      {"rllValorICMS", "VALOR DO ICMS", t.vICMS.ToDouble()},
                      {"rllBaseICMSST", c.paisagem ? "BASE CÁLC. ICMS SUBSTITUIÇÃO" : "BASE CÁLC. ICMS SUBST.", t.vBCST.ToDouble()},
                      {"rllValorICMSST", c.paisagem ? "VALOR DO ICMS SUBSTITUIÇÃO" : "VALOR DO ICMS SUBST.", t.vST.ToDouble()}};
  if (tributos)
    l1.push_back({"rllTotalTributos", c.paisagem ? "VALOR APROXIMADO DOS TRIBUTOS" : "VALOR APROX. DOS TRIBUTOS",
                  t.vTotTrib.ToDouble()});
  l1.push_back({"rllTotalProdutos", "VALOR TOTAL DOS PRODUTOS", t.vProd.ToDouble()});
  std::vector<Col> l2{{"rllValorFrete", "VALOR DO FRETE", t.vFrete.ToDouble()},
                      {"rllValorSeguro", "VALOR DO SEGURO", t.vSeg.ToDouble()},
                      {"rllDescontos", "DESCONTO", t.vDesc.ToDouble()},
                      {"rllAcessorias", c.paisagem ? "OUTRAS DESPESAS ACESSÓRIAS" : "OUTRAS DESP. ACESS.", t.vOutro.ToDouble()},
                      {"rllValorIPI", "VALOR DO IPI", t.vIPI.ToDouble()},
                      {"rllTotalNF", "VALOR TOTAL DA NOTA", t.vNF.ToDouble()}};
  // Shares W equally among however many columns the row has and gives the last one the remainder,
  // so rows of different lengths end at the same right edge.
  auto linha = [&](const std::vector<Col>& cols, double y) {
    const double w = W / static_cast<double>(cols.size());
    for (std::size_t i = 0; i < cols.size(); ++i)
      Celula(b, c.e, cols[i].nome, x0 + i * w, y, i + 1 == cols.size() ? W - i * w : w, h, cols[i].legenda,
             FormatarValor(cols[i].valor), Align::Right);
  };
  linha(l1, 11);
  linha(l2, 11 + h);
  if (reforma) {
    const auto& g = tot.IBSCBSTot;
    std::vector<Col> l3{{"rllBaseIBSCBS", c.paisagem ? "BASE DE CÁLCULO DO IBS/CBS" : "BASE CÁLC. IBS/CBS", g.vBCIBSCBS.ToDouble()},
                        {"rllValorIBSUF", "VALOR DO IBS UF", g.vIBSUF.ToDouble()},
                        {"rllValorIBSMun", "VALOR DO IBS MUN.", g.vIBSMun.ToDouble()},
                        {"rllValorCBS", "VALOR DA CBS", g.vCBS.ToDouble()}};
    // A Simples Nacional company's IBS and CBS paid inside the DAS (IBSCBSTot/gTribSN), beside the
    // regular ones; the selective tax where the note carries it.
    if (g.temTribSN) {
      l3.push_back({"rllValorIBSSN", c.paisagem ? "IBS NO DAS (SIMPLES NACIONAL)" : "IBS NO DAS (SN)", g.vIBSSN.ToDouble()});
      l3.push_back({"rllValorCBSSN", c.paisagem ? "CBS NO DAS (SIMPLES NACIONAL)" : "CBS NO DAS (SN)", g.vCBSSN.ToDouble()});
    }
    // Without the Simples Nacional figures the IS column is always there, even at zero. With them
    // it appears just for a positive amount, which keeps that row at seven columns rather than
    // eight.
    if (!g.temTribSN || tot.vIS > qv::data::Currency()) l3.push_back({"rllValorIS", "VALOR DO IS", tot.vIS.ToDouble()});
    // If the note brings no total including the new taxes, the ordinary note total is shown in its
    // place.
    l3.push_back({"rllTotalNFTot", c.paisagem ? "VALOR TOTAL C/ IBS, CBS E IS" : "TOTAL C/ IBS/CBS/IS",
                  (tot.temVNFTot ? tot.vNFTot : t.vNF).ToDouble()});
    linha(l3, 11 + 2 * h);
  }
}

void MontarTransporte(Contexto& c) {
  const double W = c.W, h = c.h, x0 = c.X0;
  const auto& t = c.n.Transp;
  // The first volume fits the normal row, and each further one adds 10 px: with h at 30, three
  // volumes make the band 11 + 90 + 1 + 20 + 2 = 124. The lower limit covers a note with no
  // volumes, where the count less one would be negative.
  const int extras = std::max(0, t.Vol.Count() - 1);
  const double alturaVol = 10;
  Band& b = c.r.AddBand("rlbTransp", BandKind::Title, 11 + 3 * h + 1 + extras * alturaVol + 2);
  TituloBloco(b, c.e, x0, 0, "TRANSPORTADOR / VOLUMES TRANSPORTADOS");
  const double y = 11;
  const double a = std::round(W * 0.30), f = std::round(W * 0.17), an = std::round(W * 0.12), pl = std::round(W * 0.12),
               uf = std::round(W * 0.05);
  // The wording of the freight modality depends on the layout version, and everything below 4.00
  // is described by the 3.10 wording.
  const auto versao = c.n.infNFe.Versao >= 4.00 - 1e-9 ? dfeConversaoNFe::ve400 : dfeConversaoNFe::ve310;
  Celula(b, c.e, "rllTransNome", x0, y, a, h, "RAZÃO SOCIAL", t.Transporta.xNome);
  Celula(b, c.e, "rllTransModFrete", x0 + a, y, f, h, "FRETE POR CONTA",
         dfeConversaoNFe::ModalidadeFreteToDescricao(t.modFrete, versao), Align::Center);
  Celula(b, c.e, "rllTransCodigoANTT", x0 + a + f, y, an, h, "CÓDIGO ANTT", t.veicTransp.RNTC, Align::Center);
  Celula(b, c.e, "rllTransPlaca", x0 + a + f + an, y, pl, h, "PLACA DO VEÍCULO", t.veicTransp.placa, Align::Center);
  Celula(b, c.e, "rllTransUFPlaca", x0 + a + f + an + pl, y, uf, h, "UF", t.veicTransp.UF, Align::Center);
  // The document is trimmed before it is formatted, and the cell takes the width left by the five
  // before it.
  Celula(b, c.e, "rllTransCNPJ", x0 + a + f + an + pl + uf, y, W - a - f - an - pl - uf, h, "CNPJ / CPF",
         FormatarCNPJouCPF(std::string(qv::text::Apara(t.Transporta.CNPJCPF))), Align::Center);
  const double e1 = std::round(W * 0.44), e2 = std::round(W * 0.30);
  Celula(b, c.e, "rllTransEndereco", x0, y + h, e1, h, "ENDEREÇO", t.Transporta.xEnder);
  Celula(b, c.e, "rllTransCidade", x0 + e1, y + h, e2, h, "MUNICÍPIO", t.Transporta.xMun);
  Celula(b, c.e, "rllTransUF", x0 + e1 + e2, y + h, uf, h, "UF", t.Transporta.UF, Align::Center);
  Celula(b, c.e, "rllTransIE", x0 + e1 + e2 + uf, y + h, W - e1 - e2 - uf, h, "INSCRIÇÃO ESTADUAL", t.Transporta.IE,
         Align::Center);
  const double y3 = y + 2 * h, w6 = W / 6;
  // The frames of the third row grow with the extra volumes, so all volumes are stacked inside one
  // box per column.
  const double altura3 = h + extras * alturaVol;
  // These names, the captions after them and the values in the loop below are matched by position;
  // a change to one list needs the same change in the others.
  const char* nomes[] = {"rllTransQTDE", "rllTransEspecie", "rllTransMarca", "rllTransNumeracao", "rllTransPesoBruto",
                         "rllTransPesoLiq"};
  const char* legendas[] = {"QUANTIDADE", "ESPÉCIE", "MARCA", "NUMERAÇÃO", "PESO BRUTO", "PESO LÍQUIDO"};
  for (int k = 0; k < 6; ++k) {
    b.Box(x0 + k * w6, y3, k == 5 ? W - 5 * w6 : w6, altura3 + 1);
    b.Label("", x0 + k * w6 + 2, y3 + 1, w6 - 4, 7, legendas[k], c.e.Legenda());
  }
  for (int v = 0; v < t.Vol.Count(); ++v) {
    const auto& vol = t.Vol[v];
    // A zero quantity or weight prints as blank, not as 0.
    const std::string valores[] = {vol.qVol > 0 ? std::to_string(vol.qVol) : "", vol.esp, vol.marca, vol.nVol,
                                   vol.pesoB.ToDouble() > 0 ? FormatarFloat("#,0.000", vol.pesoB.ToDouble()) : "",
                                   vol.pesoL.ToDouble() > 0 ? FormatarFloat("#,0.000", vol.pesoL.ToDouble()) : ""};
    // The first volume uses the bare names and the next ones get their index, so the second
    // quantity is "rllTransQTDE1". Quantity and the two weights are aligned right, the descriptive
    // columns left.
    for (int k = 0; k < 6; ++k)
      b.Label(std::string(nomes[k]) + (v == 0 ? "" : std::to_string(v)), x0 + k * w6 + 2, y3 + 12 + v * alturaVol,
              w6 - 4 - c.e.auxDiferencaPDF, alturaVol, valores[k], c.e.Valor(),
              k == 0 || k >= 4 ? Align::Right : Align::Left);
  }
}

// ---- items -----------------------------------------------------------------------------------

struct Coluna {
  // Also the key by which MontarItens chooses the value. A column added in Colunas needs a branch
  // of the same name there, or it prints empty.
  std::string nome;
  std::string legenda;
  // Zero until Colunas has settled the widths; x is then the absolute left edge in the band, X0
  // included.
  double x = 0, w = 0;
  Align a = Align::Right;
};

// Works in passes that must keep their order: list the columns with their fixed widths, give the
// description the rest, place them from left to right, then choose captions that fit the final
// widths. Captions left empty in the list are filled in that last pass.
std::vector<Coluna> Colunas(const Contexto& c, bool desconto) {
  const double W = c.W;
  std::vector<Coluna> v;
  v.push_back({"txtCodigo", "", 0, static_cast<double>(c.d.LarguraCodProd), Align::Left});
  // The separate EAN column exists in landscape alone, and there just if the settings ask for it.
  if (c.paisagem && c.d.ExibeEAN()) v.push_back({"txtEAN", "EAN", 0, 70, Align::Left});
  v.push_back({"txtDescricao", "", 0, 0, Align::Left});
  v.push_back({"txtNCM", "NCM / SH", 0, 40, Align::Center});
  v.push_back({"txtCST", "", 0, 30, Align::Center});
  v.push_back({"txtCFOP", "CFOP", 0, 22, Align::Center});
  v.push_back({"txtUnidade", "UNID.", 0, 24, Align::Center});
  v.push_back({"txtQuantidade", "", 0, 45, Align::Right});
  v.push_back({"txtValorUnitario", "", 0, 50, Align::Right});
  v.push_back({"txtValorTotal", "", 0, 52, Align::Right});
  if (desconto) v.push_back({"txtValorDesconto", "DESCONTO", 0, 44, Align::Right});
  v.push_back({"txtBaseICMS", "BASE\nCÁLC. ICMS", 0, 44, Align::Right});
  v.push_back({"txtValorICMS", "VALOR\nI.C.M.S.", 0, 38, Align::Right});
  if (c.paisagem) {
    v.push_back({"txtBaseICMSST", "BASE CALC\nICMS S.T.", 0, 44, Align::Right});
    v.push_back({"txtValorICMSST", "VALOR\nICMS S.T.", 0, 38, Align::Right});
  }
  v.push_back({"txtValorIPI", "VALOR\nI.P.I.", 0, 34, Align::Right});
  v.push_back({"txtAliqICMS", "ALÍQ.\nICMS", 0, 24, Align::Right});
  v.push_back({"txtAliqIPI", "ALÍQ.\nIPI", 0, 24, Align::Right});
  // The 44 px of the absent discount column are split in three, so the other columns need the same
  // total with or without it. Each of the three gains about 14.7 px, taking them to 59.7, 64.7 and
  // 66.7, enough for the longer captions chosen below.
  if (!desconto) {
    // Quantity, unit value and total share the discount column's width.
    for (auto& col : v)
      if (col.nome == "txtQuantidade" || col.nome == "txtValorUnitario" || col.nome == "txtValorTotal") col.w += 44.0 / 3;
  }
  // The description still has width 0 at this point, so it does not count itself. Upright with W
  // at 700 and a code column of 54, the others sum to 471 and the description gets 175. It is
  // never made narrower than 60.
  double fixo = 0;
  for (const auto& col : v) fixo += col.w;
  for (auto& col : v)
    if (col.nome == "txtDescricao") col.w = std::max(60.0, W - fixo);
  double x = c.X0;
  for (auto& col : v) {
    col.x = x;
    x += col.w;
  }
  // Without the extra width, 45, 50 and 52 fall at or under the limits below and give the short or
  // two-line captions.
  for (auto& col : v) {
    if (col.nome == "txtCodigo")
      col.legenda = col.w <= 113 ? "CÓDIGO DO PROD. / SERV." : "CÓDIGO DO PRODUTO / SERVIÇO";
    if (col.nome == "txtDescricao") col.legenda = col.w <= 72 ? "DESCR. PROD. / SERV." : "DESCRIÇÃO DO PRODUTO / SERVIÇO";
    if (col.nome == "txtQuantidade") col.legenda = col.w <= 47 ? "QUANT." : "QUANTIDADE";
    if (col.nome == "txtValorUnitario") col.legenda = col.w <= 61 ? "VALOR\nUNITÁRIO" : "VALOR UNITÁRIO";
    if (col.nome == "txtValorTotal") col.legenda = col.w <= 52 ? "VALOR\nTOTAL" : "VALOR TOTAL";
    if (col.nome == "txtCST")
      col.legenda = CRTSimples(c.n.Emit.CRT) ? "CSOSN\n/ CST" : "CST";
    // Landscape captions follow what MontarItens puts in the column: a percentage, the discount,
    // or the net value when ImprimeTotalLiquido swaps the two amounts.
    if (col.nome == "txtValorDesconto" && c.paisagem) {
      col.legenda = c.d.ImprimeDescPorPercentual ? "PERC.(%)" : "VALOR";
      col.legenda += c.d.ImprimeTotalLiquido && !c.d.ImprimeDescPorPercentual ? "\nLÍQUIDO" : "\nDESCONTO";
    }
    if (col.nome == "txtValorTotal" && c.paisagem && c.d.ImprimeTotalLiquido && !c.d.ImprimeDescPorPercentual)
      col.legenda = "VALOR\nDESCONTO";
  }
  return v;
}

void CabecalhoItens(Contexto& c, const std::vector<Coluna>& cols, const std::string& nome, const std::string& titulo,
                    Pages paginas) {
  // 11 px for the title and 22 for the caption box. Montar calls this twice, for page 1 and for
  // the later pages, so that the continuation carries a title of its own.
  Band& b = c.r.AddBand(nome, BandKind::ColumnHeader, 33, paginas);
  // Page 1 shows the captions even for a note without items; the continuation captions need at
  // least one.
  b.visible = c.n.Det.Count() > 0 || paginas == Pages::First;
  TituloBloco(b, c.e, c.X0, 0, titulo);
  b.Box(c.X0, 11, c.W, 22, kCinza);
  // One line at the left of each column is enough, since the outer box closes the right side.
  for (const auto& col : cols) {
    b.Line(col.x, 11, col.x, 33);
    b.Memo("", col.x + 1, 13, col.w - 2, 20, col.legenda, Fonte(5), Align::Center);
  }
}

// Adds no test for zero; what FormatarValor returns for it is what prints.
std::string ValorOuVazio(double v) { return FormatarValor(v); }

void MontarItens(Contexto& c, const std::vector<Coluna>& cols) {
  const auto& d = c.d;
  // The setting can raise the row height but not lower it past the minimum: 12 upright, 11 in
  // landscape, or 10 in landscape with Courier New.
  const double altura = c.paisagem ? std::max(static_cast<double>(d.EspacoEntreProdutos),
                                              c.e.familia == "Courier New" ? 10.0 : 11.0)
                                   : (d.EspacoEntreProdutos > 12 ? d.EspacoEntreProdutos : 12);
  const report::Font fi = Fonte(6);
  // Each item becomes a detail band of its own, followed by a second band when its extra
  // information is printed apart. The bands share one name, so they cannot be told apart by it.
  for (int i = 0; i < c.n.Det.Count(); ++i) {
    const auto& det = c.n.Det[i];
    const auto& p = det.Prod;
    const auto& icms = det.Imposto.ICMS;
    Band& b = c.r.AddBand("rlbItens", BandKind::Detail, altura);
    // A highlight colour of white stands for the default grey, as white would not show. The box is
    // created for every row and made visible on the second, fourth and so on. It stretches to the
    // band bottom, so a row that grows stays shaded.
    Element& fundo = b.Box(c.X0, 0, c.W, altura, d.CorDestaqueProdutos == 0xFFFFFF ? kCinza : d.CorDestaqueProdutos, 0);
    fundo.toBandBottom = true;
    fundo.visible = d.AlternaCoresProdutos && i % 2 == 1;
    std::string un = p.uCom, qt = d.FormatarQuantidade(p.qCom.ToDouble()), vu = d.FormatarValorUnitario(p.vUnCom);
    // The taxable unit either replaces the commercial one or joins it. They are joined just when
    // the two units differ, because printing the same unit twice would add nothing.
    if (d.ImprimeValor == iuTributavel) {
      un = p.uTrib, qt = d.FormatarQuantidade(p.qTrib.ToDouble()), vu = d.FormatarValorUnitario(p.vUnTrib);
    } else if (d.ImprimeValor == iuComercialETributavel && p.uCom != p.uTrib) {
      un = d.ManterUnidades(p.uCom, p.uTrib);
      qt = d.ManterQuantidades(p.qCom.ToDouble(), p.qTrib.ToDouble());
      vu = d.ManterValoresUnitarios(p.vUnCom, p.vUnTrib);
    }
    // The origin code goes in front of the CST or CSOSN that ManterCst picks from the issuer's tax
    // regime. Upright, an item with a service code from the ISSQN list shows none.
    std::string cst = OrigToStr(icms.orig) + d.ManterCst(c.n.Emit.CRT, icms.CSOSN, icms.CST);
    if (!c.paisagem && !det.Imposto.ISSQN.cListServ.empty()) cst.clear();
    double total = p.vProd.ToDouble(), desconto = p.vDesc.ToDouble();
    // Landscape may swap the two amounts. With vProd 100 and a ManterVDesc result of 10,
    // ImprimeTotalLiquido puts 10 in the total column and 90 in the discount column, in line with
    // the captions Colunas swaps when discounts are not printed as percentages. Upright prints
    // both amounts as the note has them.
    if (c.paisagem) {
      const double dd = d.ManterVDesc(p.qCom.ToDouble(), p.vUnCom, p.vDesc.ToDouble());
      if (d.ImprimeTotalLiquido) {
        total = dd;
        desconto = p.vProd.ToDouble() - dd;
      } else {
        desconto = dd;
      }
    }
    std::string descricao = d.ManterXProd(c.n, i);
    for (const auto& col : cols) {
      std::string v;
      // Marks the columns whose text may need more lines than the row offers; those memos grow and
      // the band with them. Amounts and codes keep one row.
      bool memo = false;
      // The comma joins both assignments into one statement, which keeps the else chain intact
      // without braces. Landscape prints the bare product code; upright, ManterCodigo also
      // receives the EAN because there is no column for it.
      if (col.nome == "txtCodigo") v = c.paisagem ? p.cProd : d.ManterCodigo(p.cEAN, p.cProd), memo = true;
      else if (col.nome == "txtEAN") v = p.cEAN;
      else if (col.nome == "txtDescricao") v = descricao, memo = true;
      else if (col.nome == "txtNCM") v = p.NCM;
      else if (col.nome == "txtCST") v = cst;
      else if (col.nome == "txtCFOP") v = p.CFOP;
      else if (col.nome == "txtUnidade") v = un, memo = true;
      else if (col.nome == "txtQuantidade") v = qt, memo = true;
      else if (col.nome == "txtValorUnitario") v = vu, memo = true;
      else if (col.nome == "txtValorTotal") v = ValorOuVazio(total);
      else if (col.nome == "txtValorDesconto") v = ValorOuVazio(desconto);
      else if (col.nome == "txtBaseICMS") v = ValorOuVazio(icms.vBC.ToDouble());
      else if (col.nome == "txtValorICMS") v = ValorOuVazio(icms.vICMS.ToDouble());
      else if (col.nome == "txtBaseICMSST") v = ValorOuVazio(icms.vBCST.ToDouble());
      else if (col.nome == "txtValorICMSST") v = ValorOuVazio(icms.vICMSST.ToDouble());
      else if (col.nome == "txtValorIPI") v = ValorOuVazio(det.Imposto.IPI.vIPI.ToDouble());
      else if (col.nome == "txtAliqICMS") v = ValorOuVazio(icms.pICMS.ToDouble());
      else if (col.nome == "txtAliqIPI") v = ValorOuVazio(det.Imposto.IPI.pIPI.ToDouble());
      Element& e = b.Memo(col.nome, col.x + 1, 1, col.w - 2, altura - 2, v, fi, col.a);
      e.autoGrow = memo;
      // The column lines follow the band bottom, otherwise they would stop short in a row that
      // grew with a long description.
      b.Line(col.x, 0, col.x, altura).toBandBottom = true;
    }
    b.Line(c.X0 + c.W, 0, c.X0 + c.W, altura).toBandBottom = true;
    Element& base = b.Line(c.X0, altura, c.X0 + c.W, altura, 0.3);
    base.color = 0xA0A0A0;
    base.y = altura;
    // Additional information printed apart, under the line.
    std::string inf = SubstituirTodos(std::string(qv::text::Apara(det.infAdProd)), ";", "\n");
    if (!inf.empty() && d.ExibeInforAdicProduto == infSeparadamente) {
      Band& ba = c.r.AddBand("RLBandInfAd", BandKind::Detail, 10);
      ba.Memo("rlmObsItem", c.X0 + 2, 0, c.W - 4, 10, inf, Fonte(6)).autoGrow = true;
      ba.Line(c.X0, 0, c.X0, 10).toBandBottom = true;
      ba.Line(c.X0 + c.W, 0, c.X0 + c.W, 10).toBandBottom = true;
    }
  }
}

// ---- footer ----------------------------------------------------------------------------------

// Splits the text at the last blank or line break that lets the first part fit `altura`;
// returns {visible part, continuation}.
std::pair<std::string, std::string> DividirDadosAdicionais(const std::string& T, const report::Font& f, double largura,
                                                           double altura) {
  // Measures the wrapped text, not its length. Half a pixel of tolerance keeps a text that fills
  // the height exactly from being rejected by rounding.
  auto cabe = [&](const std::string& s) {
    return report::WrapText(s, f, largura).size() * report::LineHeight(f) <= altura + 0.5;
  };
  if (cabe(T)) return {T, ""};
  std::string atual = T;
  // Walks back from the end one separator at a time and rewraps the shorter text at each step. If
  // "a b c" is too tall but "a b" fits, the result is "a b" and "c", and the separator itself is
  // dropped. The position falls at every turn, so the loop ends.
  while (!atual.empty()) {
    const std::size_t p = atual.find_last_of(" \r\n");
    // A text with no place to break is not cut inside a word: the visible part stays empty and the
    // whole text goes to the continuation.
    if (p == std::string::npos) return {"", T};
    atual = T.substr(0, p);
    if (cabe(atual)) {
      std::string resto = T.substr(p + 1);
      return {atual, resto};
    }
  }
  return {"", T};
}

void MontarRodape(Contexto& c, const Status& st) {
  const auto& d = c.d;
  const double W = c.W, x0 = c.X0;
  const auto& iss = c.n.Total.ISSQNtot;
  // ISSQN block.
  Band& bi = c.r.AddBand("rlbISSQN", BandKind::PageFooter, 11 + c.h + 2, Pages::First);
  // Shown on request, or when the note has service amounts and the issuer has a municipal
  // registration; either one alone is not enough.
  bi.visible = d.ExibeDadosISSQN ||
               (iss.vServ.ToDouble() + iss.vBC.ToDouble() + iss.vISS.ToDouble() > 0 && !c.n.Emit.IM.empty());
  TituloBloco(bi, c.e, x0, 0, "CÁLCULO DO ISSQN");
  const double w4 = W / 4;
  Celula(bi, c.e, "rllISSQNInscricao", x0, 11, w4, c.h, "INSCRIÇÃO MUNICIPAL", c.n.Emit.IM);
  Celula(bi, c.e, "rllISSQNValorServicos", x0 + w4, 11, w4, c.h, "VALOR TOTAL DOS SERVIÇOS", FormatarValor(iss.vServ.ToDouble()),
         Align::Right);
  Celula(bi, c.e, "rllISSQNBaseCalculo", x0 + 2 * w4, 11, w4, c.h, "BASE DE CÁLCULO DO ISSQN", FormatarValor(iss.vBC.ToDouble()),
         Align::Right);
  Celula(bi, c.e, "rllISSQNValorISSQN", x0 + 3 * w4, 11, W - 3 * w4, c.h, "VALOR DO ISSQN", FormatarValor(iss.vISS.ToDouble()),
         Align::Right);

  // Additional data.
  const double wInf = std::round(W * (c.paisagem ? 0.70 : 0.62));
  // Always Times New Roman, whatever family is set for the other fields. The same font object
  // measures the split and prints the text, so both agree on the line breaks.
  const report::Font fInf = Fonte(d.Fonte().TamanhoFonteInformacoesComplementares, false, "Times New Roman");
  const std::string T = d.ManterInformacoesDadosAdicionais(c.n);
  const double alturaMemo = 120;
  std::string visivel = T, continuacao;
  const bool expandir = d.ExpandirDadosAdicionaisAuto;
  // A long text is handled in one of two ways: the frame grows with it, or the part beyond 120 px
  // goes to the continuation band. The width of wInf - 6 must stay the same as that of the memo
  // below, or the split would be measured against other line breaks.
  if (!expandir) std::tie(visivel, continuacao) = DividirDadosAdicionais(T, fInf, wInf - 6, alturaMemo);
  Band& b = c.r.AddBand("rlbDadosAdicionais", BandKind::PageFooter, 11 + 10 + alturaMemo + 3 + 12, Pages::First);
  TituloBloco(b, c.e, x0, 0, "DADOS ADICIONAIS");
  // The frames follow the band bottom just when the memo is allowed to grow; otherwise their fixed
  // height already encloses it.
  b.Box(x0, 11, wInf, 10 + alturaMemo + 3).toBandBottom = expandir;
  b.Box(x0 + wInf, 11, W - wInf, 10 + alturaMemo + 3).toBandBottom = expandir;
  b.Label("", x0 + 2, 12, 200, 7, "INFORMAÇÕES COMPLEMENTARES", Fonte(5));
  b.Label("", x0 + wInf + 2, 12, 200, 7, "RESERVADO AO FISCO", Fonte(5));
  Element& memo = b.Memo("rlmDadosAdicionais", x0 + 3, 21, wInf - 6, alturaMemo, visivel, fInf);
  memo.autoGrow = expandir;
  b.Memo("rlmDadosFisco", x0 + wInf + 3, 21, W - wInf - 6, alturaMemo, c.n.procNFe().xMsg, fInf);
  // Centred on the middle of the memo area, at 21 + 60 - 10 = 71 for a label 20 px high, so the
  // test environment notice lies across the additional data.
  Element& hom = b.Label("rllHomologacao", x0, 21 + alturaMemo / 2 - 10, wInf, 20, st.homologacao, Fonte(14, true),
                         Align::Center);
  hom.color = 0x909090;
  hom.minPt = 6;
  hom.visible = !st.homologacao.empty();
  // The user and system lines sit under the frames, wherever they end.
  Band& linhas = c.r.AddBand("rlbRodapeSistema", BandKind::PageFooter, 12, Pages::First);
  // The print time appears just when a user name is set. It is read from the clock here, so two
  // runs of the same note can differ in this line.
  DfeLinhaSistema(linhas, x0, 1, W,
                  d.Usuario.empty() ? "" : "DATA / HORA DA IMPRESSÃO: " + FormatarDataHora(dfe::Agora()) + " - " + d.Usuario,
                  d.Sistema, Fonte(6, false, c.e.familia));
  b.height -= 12;

  // Continuation after the last item.
  Band& cont = c.r.AddBand("rlbContinuacaoInformacoesComplementares", BandKind::Summary, 11 + 14);
  cont.visible = !continuacao.empty();
  // Unless the settings let it follow on page 1, the continuation asks for a new page there.
  cont.newPageOnFirstPage = !d.ImprimeContinuacaoDadosAdicionaisPrimeiraPagina;
  TituloBloco(cont, c.e, x0, 0, "CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES");
  cont.Box(x0, 11, W, 14).toBandBottom = true;
  Element& mc = cont.Memo("rlmContinuacaoDadosAdicionais", x0 + 3, 12, W - 6, 10, continuacao, fInf);
  mc.autoGrow = true;
}

void MarcaDagua(Contexto& c) {
  // Both an empty setting and a path to a file that does not exist mean no watermark; the document
  // prints without it.
  if (c.d.MarcadAgua.empty() || !std::filesystem::exists(c.d.MarcadAgua)) return;
  // Unlike the landscape stub, this overlay is given no page restriction.
  Band& o = c.r.overlays.emplace_back();
  o.name = "rliMarcaDagua1";
  Element img;
  img.kind = report::ElementKind::Image;
  img.name = "rliMarcaDagua1";
  img.text = c.d.MarcadAgua;
  img.x = c.X0;
  img.y = 300;
  img.w = c.W;
  img.h = 400;
  o.Add(img);
}

// Montar shifts the blocks right by this width and GirarTitulos draws into the gap, so both must
// use the same value.
constexpr double kFaixaTitulo = 20;

// Landscape blocks carry their titles written upwards at their left, in one or two lines.
void GirarTitulos(Contexto& c) {
  static const std::pair<const char*, const char*> kTitulos[] = {
      {"DESTINATÁRIO / REMETENTE", "DESTINATÁRIO\n/ REMETENTE"},
      {"INFORMAÇÕES DO LOCAL DE RETIRADA", "INFORMAÇÕES\nDE RETIRADA"},
      {"INFORMAÇÕES DO LOCAL DE ENTREGA", "INFORMAÇÕES\nDE ENTREGA"},
      {"CÁLCULO DO IMPOSTO", "CÁLCULO\nDO IMPOSTO"},
      {"TRANSPORTADOR / VOLUMES TRANSPORTADOS", "TRANSPORTADOR\nVOL. TRANSP."},
      {"CÁLCULO DO ISSQN", "ISSQN"},
      {"DADOS ADICIONAIS", c.d.ExpandirDadosAdicionaisAuto ? "DADOS\nADIC." : "DADOS\nADICIONAIS"}};
  // Runs after all the blocks are built, because it reads the height of each finished band. Titles
  // are matched by their exact text; one that is not in the table keeps its wording and is merely
  // turned.
  for (Band& b : c.r.bands) {
    // The item captions and the continuation of the additional data are of other kinds and keep
    // their titles level.
    if (b.kind != BandKind::Title && b.kind != BandKind::PageFooter) continue;
    Element* t = b.Find("lblTituloBloco");
    if (!t) continue;
    for (const auto& [de, para] : kTitulos)
      if (t->text == de) t->text = para;
    t->rotation = 90;
    t->align = Align::Center;
    t->x = c.X0 - kFaixaTitulo;
    t->y = 12;
    t->w = kFaixaTitulo - 2;
    // A recipient band of 105 px leaves 90 px along the upturned title, inside a box of 92.
    t->h = b.height - 15;
    t->font.pt = 5;
    b.Box(c.X0 - kFaixaTitulo, 11, kFaixaTitulo, b.height - 13);
  }
}

report::Report Montar(const TNFeDANFeRL& d, const nfe::TNFe& n, int aux, bool paisagem) {
  // The values follow the field order of Contexto, so adding or moving a field there means
  // changing this line. Width and left edge are still zero and are set below, before any block is
  // built.
  Contexto c{d, n, paisagem, {}, 0, 0, static_cast<double>(d.AltLinhaComun), {}};
  c.e.familia = Familia(d.Fonte().Nome);
  c.e.negrito = d.Fonte().Negrito;
  // Landscape prints values one size larger and Courier New one size smaller; with both, the
  // configured size is unchanged.
  c.e.valor = d.Fonte().TamanhoFonteDemaisCampos + (paisagem ? 1 : 0) - (d.Fonte().Nome == nfCourierNew ? 1 : 0);
  c.e.auxDiferencaPDF = aux;
  if (paisagem) {
    // A4 on its side at 96 pixels per inch: 297 mm is about 1123 px and 210 mm about 794.
    c.r.pageWidth = 1123;
    c.r.pageHeight = 794;
  }
  // The margins have to be set before ContentWidth is read below, because the block width is
  // derived from it.
  TDFeReportPdf::AjustarMargem(c.r, d);
  c.r.title = qv::text::CaracteresChave(n.infNFe.ID);
  c.r.author = d.Sistema;
  // Rounded down and less one pixel, so that the closing lines at the right edge stay within the
  // content width.
  c.W = std::floor(c.r.ContentWidth()) - 1;
  if (paisagem) {
    // The vertical stub takes a strip at the left (or right) edge, the rotated block titles
    // another one beside it.
    c.W -= 66 + kFaixaTitulo;
    // With the stub at the left, a content width of 1000 gives W = 999 - 86 = 913 and X0 = 86.
    // With the stub at the right X0 is 20, and the spare 66 px fall behind the blocks.
    c.X0 = (d.PosCanhoto == prRodape ? 0 : 66) + kFaixaTitulo;
  }
  const Status st = CalcularStatus(c);
  MontarCanhoto(c);
  MontarCabecalho(c, st);
  MontarDestinatario(c);
  MontarLocal(c, "rlbRetirada", "INFORMAÇÕES DO LOCAL DE RETIRADA", n.Retirada, "rllRetirada");
  MontarLocal(c, "rlbEntrega", "INFORMAÇÕES DO LOCAL DE ENTREGA", n.Entrega, "rllEntrega");
  MontarFatura(c);
  MontarDuplicatas(c);
  MontarPagamentos(c);
  MontarImposto(c);
  MontarTransporte(c);
  // Decided once from the note's total discount, then shared through cols by the captions and the
  // items, which must agree on every column.
  const bool desconto = d.ManterColunaDesconto(n.Total.ICMSTot.vDesc.ToDouble());
  const auto cols = Colunas(c, desconto);
  // The captions come after the grey bars, which are column headers too.
  CabecalhoItens(c, cols, "rlbCabecalhoItens", "DADOS DO PRODUTO / SERVIÇOS", Pages::First);
  CabecalhoItens(c, cols, "rlbCabecalhoItensContinuacao", "CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS", Pages::Later);
  MontarItens(c, cols);
  MontarRodape(c, st);
  MarcaDagua(c);
  if (paisagem) GirarTitulos(c);
  // The stub at the foot of page 1 goes under the additional data.
  if (d.PosCanhoto == prRodape && !paisagem) {
    // MontarCanhoto ran first, so its footer bands stand ahead of those of MontarRodape. Moving
    // them to the end one by one, in this order, puts the divider under the additional data and
    // both stub variants under the divider.
    for (const char* nome : {"rlbDivisaoRecibo", "rlbReciboHeader", "rlbReciboHeaderBarra"}) {
      auto it = std::find_if(c.r.bands.begin(), c.r.bands.end(), [&](const Band& b) { return b.name == nome; });
      if (it == c.r.bands.end()) continue;
      // The band is taken out before the erase, which destroys the element and leaves the iterator
      // unusable.
      Band moved = std::move(*it);
      c.r.bands.erase(it);
      c.r.bands.push_back(std::move(moved));
    }
  }
  // A member of a local object is not moved automatically on return, so the explicit move avoids
  // copying the whole report.
  return std::move(c.r);
}

}  // namespace detail_retrato

// aux ends up in c.e.auxDiferencaPDF, which among other things narrows the volume values of the
// transport block.
report::Report TfrlDANFeRL::Retrato(const TNFeDANFeRL& d, const nfe::TNFe& n, int aux) {
  return detail_retrato::Montar(d, n, aux, false);
}

report::Report TfrlDANFeRL::Paisagem(const TNFeDANFeRL& d, const nfe::TNFe& n, int aux) {
  return detail_retrato::Montar(d, n, aux, true);
}

// Chooses the layout from the settings. A type other than landscape or simplified prints upright,
// and the simplified layout takes no aux.
report::Report TfrlDANFeRL::Montar(const TNFeDANFeRL& d, const nfe::TNFe& n, int aux) {
  switch (d.TipoDANFE()) {
    case tiPaisagem: return Paisagem(d, n, aux);
    case tiSimplificado: return Simplificado(d, n);
    default: return Retrato(d, n, aux);
  }
}

}  // namespace printouts
