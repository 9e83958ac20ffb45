/*
 * Lays out two report pages from plain data: an event of a fiscal document and the voiding of a
 * number range. Each Retrato starts an empty report, sets margins, title and author, measures the
 * usable width and then adds its bands from top to bottom, returning the report by value for the
 * caller to output. Cells are placed as fractions of that width, so the layout follows the paper
 * and margins. Optional sections are mostly hidden bands rather than absent ones. Nothing is kept
 * between calls, but the footers read the current time, so two runs on the same data can differ.
 */
#include "engines/printouts/dfe/DfeEventPrintout.h"

#include "engines/printouts/DFeReport.h"
#include "engines/printouts/DFeReportPdf.h"
#include "engines/printouts/Formatacao.h"
#include "engines/printouts/LayoutUtil.h"
#include "engines/printouts/dfe/DfePrintBlocks.h"
#include "platform/report/Report.h"
#include "platform/text/Texto.h"

#include <cmath>
#include <filesystem>

namespace printouts {

namespace {

using namespace layout;
using report::Align;
using report::Band;
using report::BandKind;
using report::Element;

// Cuts n characters starting at position ini, counted from 1 as in the access key layout; ini must
// not be 0, because ini - 1 would wrap. A key too short for the slice gives an empty string
// instead of an exception from substr.
std::string Digitos(const std::string& chave, std::size_t ini, std::size_t n) {
  return chave.size() >= ini - 1 + n ? chave.substr(ini - 1, n) : "";
}

// Draws one party as a caption and three rows of cells whose widths add up to W in each row. The
// prefix goes into the cell names, which keeps those of several parties apart when their prefixes
// differ.
void BlocoParte(Band& b, const Estilo& e, double W, const DfeEventoImpressao::Parte& p) {
  const double h = 26;
  b.Label("", 0, 0, W, 14, p.titulo, Fonte(10, true, e.familia));
  const double y = 15, a = W * 0.6;
  Celula(b, e, p.prefixo + "Nome", 0, y, a, h, "NOME / RAZÃO SOCIAL", p.xNome);
  Celula(b, e, p.prefixo + "CNPJ", a, y, W - a, h, "CNPJ / CPF", p.documento, Align::Center);
  Celula(b, e, p.prefixo + "Endereco", 0, y + h, W * 0.5, h, "ENDEREÇO", p.endereco);
  Celula(b, e, p.prefixo + "Bairro", W * 0.5, y + h, W * 0.3, h, "BAIRRO / DISTRITO", p.bairro);
  Celula(b, e, p.prefixo + "CEP", W * 0.8, y + h, W * 0.2, h, "CEP", p.cep, Align::Center);
  Celula(b, e, p.prefixo + "Cidade", 0, y + 2 * h, W * 0.4, h, "MUNICÍPIO", p.municipio);
  Celula(b, e, p.prefixo + "Fone", W * 0.4, y + 2 * h, W * 0.25, h, "FONE / FAX", p.fone, Align::Center);
  Celula(b, e, p.prefixo + "UF", W * 0.65, y + 2 * h, W * 0.1, h, "UF", p.uf, Align::Center);
  Celula(b, e, p.prefixo + "IE", W * 0.75, y + 2 * h, W * 0.25, h, "INSCRIÇÃO ESTADUAL", p.ie, Align::Center);
  // Replaces the height given when the band was added: 15 + 3 * 26 + 4 = 97.
  b.height = y + 3 * h + 4;
}

}  // namespace

std::string DfeAmbienteImpresso(dfeConversao::TpcnTipoAmbiente a) {
  // Any value other than taProducao prints as having no fiscal value, so an unexpected environment
  // is not shown as production.
  return a == dfeConversao::taProducao ? "PRODUÇÃO" : "HOMOLOGAÇÃO - SEM VALOR FISCAL";
}

report::Report DfeEventPrintout::Retrato(const TDFeReport& d, const DfeImpressaoFontes& fontes,
                                         const DfeEventoImpressao& ev) {
  report::Report r;
  // Margins come before the width is measured, since W is taken from ContentWidth() and the cells
  // below depend on it.
  TDFeReportPdf::AjustarMargem(r, d);
  r.author = d.Sistema;
  // An unset title leaves the report's own default in place, which differs from setting an empty
  // one.
  if (ev.tituloRelatorio) r.title = *ev.tituloRelatorio;
  // Rounded down and reduced by one, so frames drawn at W stay inside the content area: 718.6
  // gives 717.
  const double W = std::floor(r.ContentWidth()) - 1;
  Estilo e;
  e.familia = fontes.familia;
  e.legenda = 6;
  e.valor = 9 - (fontes.monoespacada ? 1 : 0);
  e.negrito = fontes.negrito;

  Band& cab = r.AddBand("rlbCabecalho", BandKind::PageHeader, 70);
  Element logo = Imagem("rliLogo", 0, 0, 80, 66);
  const bool temLogo = TDFeReportPdf::CarregarLogo(logo, d.Logo);
  logo.visible = temLogo;
  cab.Add(logo);
  // With a logo the text starts 8 past its 80-wide image and also ends 8 before the right edge;
  // without one it takes the whole width less 8 on each side.
  const double xt = temLogo ? 88 : 8, wt = temLogo ? W - 96 : W - 16;
  cab.Label("rllTituloEvento", xt, 4, wt, 18, ev.titulo, Fonte(12, true, e.familia), Align::Center).minPt = 7;
  cab.Label("", xt, 28, wt, 12, ev.linha2, Fonte(9, false, e.familia), Align::Center).minPt = 6;
  cab.Label("", xt, 44, wt, 12, ev.linha3, Fonte(9, false, e.familia), Align::Center).minPt = 6;

  const std::string& chave = ev.chave;
  Band& bn = r.AddBand("rlbNFe", BandKind::Title, 110);
  bn.Label("", 0, 0, W, 14, ev.documento, Fonte(10, true, e.familia));
  const double h = 26, w4 = W / 4;
  // The cells are read out of the key itself, not from separate fields. A key starting "352407"
  // has the year in positions 3-4 and the month in 5-6, so the date cell shows "07/24"; positions
  // 26-34 holding "000001234" print as "000.001.234". With an empty key only the separators
  // remain.
  Celula(bn, e, "rllModelo", 0, 15, w4, h, "MODELO", Digitos(chave, 21, 2), Align::Center);
  Celula(bn, e, "rllSerie", w4, 15, w4, h, "SÉRIE", Digitos(chave, 23, 3), Align::Center);
  Celula(bn, e, "rllNumNFe", 2 * w4, 15, w4, h, "NÚMERO",
         Digitos(chave, 26, 3) + "." + Digitos(chave, 29, 3) + "." + Digitos(chave, 32, 3), Align::Center);
  Celula(bn, e, "rllEmissao", 3 * w4, 15, W - 3 * w4, h, "MÊS / ANO DA EMISSÃO", Digitos(chave, 5, 2) + "/" + Digitos(chave, 3, 2),
         Align::Center);
  Celula(bn, e, "rllChave", 0, 15 + h, W * 0.5, h + 20, "CHAVE DE ACESSO", FormatarChave(chave), Align::Center);
  bn.Box(W * 0.5, 15 + h, W * 0.5, h + 20);
  // The barcode has its own text, chaveBarras, separate from the key printed on the left. It is
  // inset by 4 at the sides and 3 above and below: 26 + 14 = 40 inside a box of 46.
  bn.Add(DfeBarrasChave("rlbCodigoBarras", ev.chaveBarras, W * 0.5 + 4, 15 + h + 3, W * 0.5 - 8, h + 14));

  Band& be = r.AddBand("rlbEvento", BandKind::Title, 130);
  be.Label("rllTituloEvento2", 0, 0, W, 14, ev.titulo, Fonte(10, true, e.familia));
  Celula(be, e, "rllOrgao", 0, 15, W * 0.2, h, "ORGAO", std::to_string(ev.cOrgao), Align::Center);
  Celula(be, e, "rllTipoAmbiente", W * 0.2, 15, W * 0.45, h, "AMBIENTE", DfeAmbienteImpresso(ev.tpAmb), Align::Center);
  Celula(be, e, "rllEmissaoEvento", W * 0.65, 15, W * 0.35, h, "DATA / HORA DO EVENTO", FormatarDataHora(ev.dhEvento),
         Align::Center);
  Celula(be, e, "rllTipoEvento", 0, 15 + h, W * 0.2, h, "EVENTO", ev.tipoEvento, Align::Center);
  Celula(be, e, "rllDescricaoEvento", W * 0.2, 15 + h, W * 0.45, h, "DESCRIÇÃO DO EVENTO", ev.descEvento);
  // The two cells of 0.175 together match the 0.35 column of the row above, which keeps the
  // vertical lines aligned.
  Celula(be, e, "rllSequenciaEvento", W * 0.65, 15 + h, W * 0.175, h, "SEQUÊNCIA DO EVENTO", std::to_string(ev.nSeqEvento),
         Align::Center);
  Celula(be, e, "rllVersaoEvento", W * 0.825, 15 + h, W * 0.175, h, "VERSÃO DO EVENTO", ev.versaoEvento, Align::Center);
  Celula(be, e, "rllStatus", 0, 15 + 2 * h, W * 0.5, h, "STATUS", std::to_string(ev.cStat) + " - " + ev.xMotivo);
  Celula(be, e, "rllProtocolo", W * 0.5, 15 + 2 * h, W * 0.25, h, "PROTOCOLO", ev.nProt, Align::Center);
  Celula(be, e, "rllDataHoraRegistro", W * 0.75, 15 + 2 * h, W * 0.25, h, "DATA / HORA DO REGISTRO",
         FormatarDataHora(ev.dhRegEvento), Align::Center);
  // The real height of the three rows, 15 + 78 + 6 = 99, replaces the initial 130.
  be.height = 15 + 3 * h + 6;

  Band& bj = r.AddBand("rlbJustificativa", BandKind::Title, 40);
  bj.visible = ev.comJustificativa;
  bj.Label("", 0, 0, W, 14, "JUSTIFICATIVA", Fonte(10, true, e.familia));
  // The frame is tied to the band's bottom and not to a fixed height, so it still encloses the
  // memo when a long text makes it grow.
  bj.Box(0, 15, W, 22).toBandBottom = true;
  bj.Memo("rlmJustificativa", 3, 17, W - 6, 16, ev.justificativa, Fonte(9, true, e.familia)).autoGrow = true;

  // One band per party, in the order of the vector; an empty vector adds none. BlocoParte sets the
  // final height.
  for (const DfeEventoImpressao::Parte& p : ev.partes) {
    Band& bp = r.AddBand(p.banda, BandKind::Title, 100);
    BlocoParte(bp, e, W, p);
  }

  Band& bc = r.AddBand("rlbCondUso", BandKind::Title, 40);
  bc.visible = ev.comCondicoes;
  bc.Label("rllTituloCondUso", 0, 0, W, 14, ev.tituloCondicoes, Fonte(10, true, e.familia));
  bc.Box(0, 15, W, 20).toBandBottom = true;
  // Descriptions laid out in columns need a fixed-width font, or their columns would not line up;
  // running text uses the chosen family in a smaller size.
  bc.Memo("rlmCondUso", 3, 17, W - 6, 14, ev.condicoes,
          Fonte(ev.condicoesTabuladas ? 9 : 7, false, ev.condicoesTabuladas ? "Courier New" : e.familia))
      .autoGrow = true;
  if (ev.comCorrecao) {
    Band& bcap = r.AddBand("rlbTituloCorrecao", BandKind::Title, 16);
    bcap.Label("", 0, 2, W, 14, "CORREÇÃO", Fonte(10, true, e.familia));
  }

  // The correction text sits in a summary band, while its caption above is a title band. Both
  // depend on comCorrecao, so a change to that condition has to be made in both places.
  Band& bcor = r.AddBand("rlbCorrecao", BandKind::Summary, 40);
  bcor.visible = ev.comCorrecao;
  bcor.Box(0, 0, W, 40).toBandBottom = true;
  bcor.Memo("rlmCorrecao", 3, 3, W - 6, 30, ev.correcao, Fonte(9, false, e.familia)).autoGrow = true;

  Band& bu = r.AddBand("rlbUsuario", BandKind::PageFooter, 14);
  bu.Line(0, 1, W, 1);
  // Date and user share one label, so an empty user hides the print date as well.
  bu.Label("rllDataHoraImpressao", 0, 2, W / 2, 10,
           "DATA / HORA DA IMPRESSÃO: " + FormatarDataHora(dfe::Agora()) + " - " + d.Usuario, Fonte(6, false, e.familia))
      .visible = !d.Usuario.empty();
  bu.Label("rllSistema", W / 2, 2, W / 2, 10, d.Sistema, Fonte(6, false, e.familia), Align::Right).visible =
      !d.Sistema.empty();

  if (!fontes.marcaDagua.empty() && std::filesystem::exists(fontes.marcaDagua)) {
    r.overlays.emplace_back().Add(Imagem("rliMarcaDagua", 0, 300, W, 400, fontes.marcaDagua));
  }
  return r;
}

// Builds the voiding page in the same way as the event page, but with fixed captions and no logo,
// barcode or watermark.
report::Report DfeVoidingPrintout::Retrato(const TDFeReport& d, const DfeImpressaoFontes& fontes,
                                           const DfeInutilizacaoImpressao& inut) {
  report::Report r;
  TDFeReportPdf::AjustarMargem(r, d);
  r.title = "Inutilização";
  r.author = d.Sistema;
  const double W = std::floor(r.ContentWidth()) - 1;
  const std::string& fam = fontes.familia;
  Estilo e;
  e.familia = fam;
  e.legenda = 5;
  e.valor = fontes.monoespacada ? 9 : 10;

  Band& t = r.AddBand("rlb_01_Titulo", BandKind::Title, 62);
  t.Box(0, 0, W, 58);
  t.Label("", 0, 4, W, 18, inut.titulo, Fonte(12, true, fam), Align::Center);
  t.Label("", 0, 26, W, 12, "Não possui valor fiscal, simples representação do fato indicado abaixo.", Fonte(9, false, fam),
          Align::Center);
  t.Label("", 0, 40, W, 12, "CONSULTE A AUTENTICIDADE NO SITE DA SEFAZ AUTORIZADORA.", Fonte(9, false, fam), Align::Center);

  Band& em = r.AddBand("rlb_02_Emitente", BandKind::Title, 40);
  em.visible = false;
  em.Label("", 0, 0, W, 14, "EMITENTE", Fonte(10, true, fam));

  const double h = 26;
  // Room for the caption, three rows and the justification: 14 + 78 + 50 = 142. The justification
  // box starts at 15 + 78 = 93, directly below the last row.
  Band& b = r.AddBand("rlb_03_Inutilizacao", BandKind::Title, 14 + 3 * h + 50);
  b.Label("", 0, 0, W, 14, "INUTILIZAÇÃO DE NUMERAÇÃO", Fonte(10, true, fam));
  Celula(b, e, "rllOrgao", 0, 15, W * 0.3, h, "ORGÃO", std::to_string(inut.cUF), Align::Center);
  Celula(b, e, "rllTipoAmbiente", W * 0.3, 15, W * 0.7, h, "AMBIENTE", DfeAmbienteImpresso(inut.tpAmb), Align::Center);
  Celula(b, e, "rllModelo", 0, 15 + h, W * 0.15, h, "MODELO", std::to_string(inut.modelo), Align::Center);
  Celula(b, e, "rllSerie", W * 0.15, 15 + h, W * 0.15, h, "SÉRIE", std::to_string(inut.serie), Align::Center);
  Celula(b, e, "rllAno", W * 0.30, 15 + h, W * 0.15, h, "ANO", std::to_string(inut.ano), Align::Center);
  // Both ends of the range are printed even when they are equal, so a single voided number 5 shows
  // as "5 a 5".
  Celula(b, e, "rllNumeracao", W * 0.45, 15 + h, W * 0.55, h, "NUMERAÇÃO INUTILIZADA",
         std::to_string(inut.numeroInicial) + " a " + std::to_string(inut.numeroFinal), Align::Center);
  Celula(b, e, "rllProtocolo", 0, 15 + 2 * h, W * 0.5, h, "Nº PROTOCOLO",
         inut.nProt + " " + FormatarDataHora(inut.dhRecbto), Align::Center);
  Celula(b, e, "rllStatus", W * 0.5, 15 + 2 * h, W * 0.5, h, "STATUS", std::to_string(inut.cStat) + " - " + inut.xMotivo);
  b.Box(0, 15 + 3 * h, W, 40).toBandBottom = true;
  b.Label("", 2, 16 + 3 * h, 200, 7, "JUSTIFICATIVA", e.Legenda());
  b.Memo("rlmJustificativa", 3, 25 + 3 * h, W - 6, 26, inut.xJust, e.Valor()).autoGrow = true;

  Band& rod = r.AddBand("rlb_07_Rodape", BandKind::PageFooter, 14);
  rod.Line(0, 1, W, 1);
  rod.Label("rllDataHoraImpressao", 0, 2, W / 2, 10, "DATA E HORA DA IMPRESSÃO: " + FormatarDataHora(dfe::Agora()),
            Fonte(6, false, fam));
  std::string sistema = std::string(qv::text::Apara(d.Sistema));
  // Joins system and user without a stray separator: "Loja" and "Ana" give "Loja - Ana", a blank
  // system gives "Ana", and with both empty the default text below is used. The system name is
  // trimmed first so that one made of blanks counts as empty.
  if (!d.Usuario.empty()) sistema = sistema.empty() ? d.Usuario : sistema + " - " + d.Usuario;
  if (sistema.empty()) sistema = "Impresso pelo Quorvane";
  rod.Label("rllSistema", W / 2, 2, W / 2, 10, sistema, Fonte(6, false, fam), Align::Right);
  return r;
}

}  // namespace printouts
