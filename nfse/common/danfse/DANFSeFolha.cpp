/*
 * Draws a DANFSe from a table of blocks and a sheet of named values. Montar walks the blocks in
 * order, skips those whose condition fails and hands each of the others to the function of its
 * type. Most of these functions add a band of height 0, draw downwards while adding up what each
 * row took, and set the frame and the height last, when the content is known. Values are reached
 * by name through Folha, and an absent name removes its cell while an empty value does not. The
 * end of the file holds the blocks that layouts share and the helpers that turn a note's fields
 * into texts.
 */
#include "nfse/common/danfse/DANFSeFolha.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeConversao.h"
#include "engines/printouts/DFeReportPdf.h"
#include "engines/printouts/Formatacao.h"
#include "engines/printouts/dfe/DfePrintBlocks.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <algorithm>

namespace nfse::danfse {

namespace {

using report::Align;
using report::Band;
using report::BandKind;
using report::Font;

constexpr double kAlturaTitulo = 15;
// The least height of a text line; larger value fonts raise it where rows are measured.
constexpr double kLinhaTexto = 11;

Font F(const Layout& l, double pt, bool negrito = false) {
  Font f;
  f.family = l.fonte;
  f.pt = pt;
  f.bold = negrito;
  return f;
}

// A leading "!" turns the test round: "!x" holds when x is absent or empty.
bool Satisfeita(const Folha& f, const std::string& condicao) {
  if (condicao.empty()) return true;
  if (condicao[0] == '!') return f.Valor(condicao.substr(1)).empty();
  return !f.Valor(condicao).empty();
}

// A name the sheet lacks gives an empty text, which makes Titulo take no room and Faixa print
// nothing.
std::string Texto(const Folha& f, const char* t) {
  if (!t || !*t) return {};
  if (t[0] == '@') return f.Valor(t + 1);
  return t;
}

// An empty text counts as one line, so a cell without content keeps its height.
int Linhas(const std::string& s) { return 1 + static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

// Cells of a row whose value the sheet has.
std::vector<Celula> Presentes(const Folha& f, const Linha& l) {
  std::vector<Celula> r;
  // A name present with an empty value stays and prints an empty box; only an absent name drops
  // the cell.
  for (const Celula& c : l)
    if (!*c.valor || f.Tem(c.valor)) r.push_back(c);
  return r;
}

// A row of framed cells from x to x + w; answers its height.
double LinhaDeCelulas(Band& b, const Layout& l, const Bloco& bl, const Folha& f, const Linha& linha, double x,
                      double y, double w) {
  // Widths are shared among the cells that remain, so the row is always filled. Weights 3 and 1
  // give three quarters and one quarter; if the second cell is absent, the first takes the whole
  // width.
  const std::vector<Celula> cs = Presentes(f, linha);
  if (cs.empty()) return 0;
  double alturaValor = 0;
  double pesos = 0;
  for (const Celula& c : cs) {
    const double pt = c.pt > 0 ? c.pt : bl.pt;
    const double linha = std::max(kLinhaTexto, report::LineHeight(F(l, pt, c.negrito)));
    // Only explicit line breaks are counted, not wrapping. Where the font needs no more than 11 a
    // line, one line gives 13 and two give 24, so the row is 23 or 34 high with the caption strip
    // of 10.
    alturaValor = std::max(alturaValor, linha * Linhas(f.Valor(c.valor)) + 2);
    pesos += c.peso;
  }
  // The tallest value sets the height of the whole row, so the frames line up.
  const double h = 10 + alturaValor;
  double cx = x;
  for (const Celula& c : cs) {
    const double cw = w * c.peso / pesos;
    b.Box(cx, y, cw, h);
    b.Label("", cx + 2, y + 1, cw - 4, 9, Texto(f, c.legenda), F(l, 6));
    const std::string v = f.Valor(c.valor);
    const Font fv = F(l, c.pt > 0 ? c.pt : bl.pt, c.negrito);
    const std::string nome = std::string(bl.nome) + "." + c.valor;
    if (Linhas(v) > 1)
      b.Memo(nome, cx + 2, y + 10, cw - 4, alturaValor, v, fv);
    else
      b.Label(nome, cx + 2, y + 10, cw - 4, alturaValor, v, fv);
    cx += cw;
  }
  return h;
}

double Titulo(Band& b, const Layout& l, const Folha& f, const Bloco& bl, double w) {
  const std::string t = Texto(f, bl.titulo);
  // Zero lets the caller start its cells at the top of the band.
  if (t.empty()) return 0;
  b.Label(std::string(bl.nome) + ".titulo", 0, 1, w, kAlturaTitulo - 2, t, F(l, 10, true), Align::Center);
  return kAlturaTitulo;
}

// A logo takes its room only when there is one to load.
double Logo(Band& b, const Folha& f, const Bloco& bl, double y) {
  if (!*bl.logo) return 0;
  // Any name other than "logo" selects the provider's image.
  const std::string& origem = std::string(bl.logo) == "logo" ? f.logo : f.logoPrestador;
  if (qv::text::Apara(origem).empty()) return 0;
  report::Element img;
  img.kind = report::ElementKind::Image;
  img.name = std::string(bl.nome) + ".logo";
  img.x = 2;
  img.y = y + 2;
  img.w = bl.logoLargura;
  img.h = bl.logoAltura;
  printouts::TDFeReportPdf::CarregarLogo(img, origem);
  b.Add(img);
  // The image plus a margin of 2 on each side. Callers use this as the x where their content
  // starts, and 0 means no logo was placed.
  return bl.logoLargura + 4;
}

void Cabecalho(report::Report& r, const Layout& l, const Folha& f, const Bloco& bl, double w) {
  Band& b = r.AddBand(bl.nome, BandKind::PageHeader, 0);
  const double larguraLogo = Logo(b, f, bl, 0);
  constexpr double larguraDireita = 190;
  double yDir = 0;
  // The first row of the table is not drawn as a row: each of its cells becomes a row of its own,
  // stacked in the right-hand column. The rows from the second on run across the full width, below
  // the logo, the centre texts and the column.
  if (!bl.linhas.empty())
    for (const Celula& c : Presentes(f, bl.linhas[0]))
      yDir += LinhaDeCelulas(b, l, bl, f, Linha{c}, w - larguraDireita, yDir, larguraDireita);
  const double xc = larguraLogo;
  const double wc = w - larguraDireita - larguraLogo - 4;
  const std::string prefeitura = f.Valor("prefeitura");
  // A city-hall text of one line takes 15.4, which puts the title at 21.4; each further line
  // pushes it down by another 15.4.
  const double hPref = kLinhaTexto * 1.4 * Linhas(prefeitura);
  b.Memo(std::string(bl.nome) + ".prefeitura", xc, 2, wc, hPref, prefeitura, F(l, 12, true), Align::Center);
  b.Label(std::string(bl.nome) + ".titulo", xc, hPref + 6, wc, 20, Texto(f, bl.texto), F(l, 14, true), Align::Center);
  // The logo's height counts here whether or not an image was placed; Grade counts it only with
  // one.
  double y = std::max({yDir, hPref + 28, bl.logoAltura + 4});
  for (std::size_t i = 1; i < bl.linhas.size(); ++i) y += LinhaDeCelulas(b, l, bl, f, bl.linhas[i], 0, y, w);
  // The frame comes last because its height is the sum of what was drawn; the extra 2 leaves a gap
  // before the next band.
  b.Box(0, 0, w, y);
  b.height = y + 2;
}

void Grade(report::Report& r, const Layout& l, const Folha& f, const Bloco& bl, double w) {
  Band& b = r.AddBand(bl.nome, BandKind::Detail, 0);
  double y = Titulo(b, l, f, bl, w);
  const double x = Logo(b, f, bl, y);
  const double y0 = y;
  // The link's QR code at the right of the cells.
  const bool comQr = bl.qr && !qv::text::Apara(f.link).empty();
  // The code is 115 wide and starts at w - 118, so the 121 taken from the cells leaves 3 on either
  // side of it.
  const double larguraQr = comQr ? 121 : 0;
  if (comQr) b.Add(printouts::DfeQrCode(std::string(bl.nome) + ".qr", f.link, w - 118, y + 2, 115, 115));
  for (const Linha& linha : bl.linhas) y += LinhaDeCelulas(b, l, bl, f, linha, x, y, w - x - larguraQr);
  // Few rows must not cut the logo or the QR code, so the band is at least as high as each of
  // them: 119 is the code's 115 and 2 above and below.
  y = std::max({y, y0 + (x > 0 ? bl.logoAltura + 4 : 0), y0 + (comQr ? 119 : 0)});
  b.Box(0, 0, w, y);
  b.height = y + 2;
}

void TextoComQr(report::Report& r, const Layout& l, const Folha& f, const Bloco& bl, double w) {
  Band& b = r.AddBand(bl.nome, BandKind::Detail, 0);
  const double y = Titulo(b, l, f, bl, w);
  const bool comQr = bl.qr && !qv::text::Apara(f.link).empty();
  // Fixed positions: the memo runs from 2 to 645 and the code from 648 to 738, so a change of the
  // page's content width has to be followed here and in the code's x below.
  const double larguraMemo = comQr ? 643 : w - 4;
  report::Element& m = b.Memo(std::string(bl.nome) + ".memo", 2, y + 2, larguraMemo, kLinhaTexto + 2,
                              Texto(f, bl.texto), F(l, bl.pt));
  m.autoGrow = true;
  // Height for a single line of text. Under a title of 15 this is 32, and with the QR code at
  // least 111.
  double h = y + kLinhaTexto + 6;
  if (comQr) {
    b.Add(printouts::DfeQrCode(std::string(bl.nome) + ".qr", f.link, 648, y + 3, 90, 90));
    h = std::max(h, y + 96);
  }
  // The frame is tied to the bottom of the band because the memo can grow past the height set
  // here.
  b.Box(0, 0, w, h).toBandBottom = true;
  b.height = h;
}

void Itens(report::Report& r, const Layout& l, const Folha& f, const Bloco& bl, double w) {
  if (bl.linhas.empty()) return;
  const Linha& colunas = bl.linhas[0];
  double pesos = 0;
  // All the columns count here, not just those the sheet has, so the headings and the item rows
  // compute the same widths.
  for (const Celula& c : colunas) pesos += c.peso;
  Band& cab = r.AddBand(bl.nome, BandKind::Detail, 0);
  double y = Titulo(cab, l, f, bl, w);
  double x = 0;
  for (const Celula& c : colunas) {
    const double cw = w * c.peso / pesos;
    // The heading is printed as written; "@name" is not looked up in this block.
    cab.Label("", x + 2, y, cw - 4, 12, c.legenda, F(l, 8, true), x > 0 ? Align::Right : Align::Left);
    x += cw;
  }
  cab.Box(0, 0, w, y + 13);
  cab.height = y + 13;
  int n = 0;
  for (const auto& item : f.itens) {
    // Each item has a band of its own, so a long description makes only its own row grow.
    Band& b = r.AddBand(std::string(bl.nome) + ".item" + std::to_string(++n), BandKind::Detail, kLinhaTexto + 4);
    x = 0;
    for (std::size_t i = 0; i < colunas.size(); ++i) {
      const double cw = w * colunas[i].peso / pesos;
      // Texts are matched to columns by position, not by name. A short row is filled up with empty
      // cells and surplus texts are ignored, so an adapter has to keep the order of `linhas[0]`.
      const std::string v = i < item.size() ? item[i] : std::string();
      report::Element& e = b.Memo(std::string(bl.nome) + "." + colunas[i].valor, x + 2, 1, cw - 4, kLinhaTexto + 2, v,
                                  F(l, bl.pt), x > 0 ? Align::Right : Align::Left);
      e.autoGrow = true;
      x += cw;
    }
    b.Box(0, 0, w, kLinhaTexto + 4).toBandBottom = true;
  }
}

void Faixa(report::Report& r, const Layout& l, const Folha& f, const Bloco& bl, double w) {
  const std::string t = Texto(f, bl.texto);
  // Tested before the band is added, since an added band would take its 34 even without text.
  if (t.empty()) return;
  Band& b = r.AddBand(bl.nome, BandKind::Detail, 34);
  b.Label(std::string(bl.nome) + ".texto", 0, 4, w, 26, t, F(l, 20, true), Align::Center);
  b.Box(0, 0, w, 34);
}

void Total(report::Report& r, const Layout& l, const Folha& f, const Bloco& bl, double w) {
  // Unlike Faixa, the band is printed even when its text is empty; a condition on the block is the
  // way to leave it out.
  Band& b = r.AddBand(bl.nome, BandKind::Detail, 18);
  b.Label(std::string(bl.nome) + ".texto", 0, 2, w, 14, Texto(f, bl.texto), F(l, 9, true), Align::Center);
  b.Box(0, 0, w, 18);
}

void Colunas(report::Report& r, const Layout& l, const Folha& f, const Bloco& bl, double w) {
  Band& b = r.AddBand(bl.nome, BandKind::Detail, 0);
  const double y0 = Titulo(b, l, f, bl, w);
  // The lower bound of 1 avoids a division by zero for a block without boxes.
  const double cw = w / static_cast<double>(std::max<std::size_t>(1, bl.linhas.size()));
  double h = 0;
  double x = 0;
  for (const Linha& caixa : bl.linhas) {
    if (caixa.empty()) continue;
    // The first cell of a box is its title: only the caption is used, and it is printed as
    // written.
    b.Label("", x + 2, y0 + 1, cw - 4, 11, caixa[0].legenda, F(l, 7, true), Align::Center);
    double y = y0 + 13;
    for (std::size_t i = 1; i < caixa.size(); ++i) {
      const Celula& c = caixa[i];
      // A line left out does not advance y, so the lines below close up.
      if (*c.valor && !f.Tem(c.valor)) continue;
      const Font fv = F(l, c.pt > 0 ? c.pt : bl.pt, c.negrito);
      // At 8 points a line takes 12, at 12 points 18.
      const double alt = std::max(kLinhaTexto, fv.pt * 1.5);
      b.Label("", x + 3, y, cw * 0.6, alt, Texto(f, c.legenda), F(l, 7, c.negrito));
      // Caption and value are each 60% of the box wide and overlap in the middle fifth. The
      // caption starts at the left and the value ends at the right, so either may be long when the
      // other is short.
      b.Label(std::string(bl.nome) + "." + c.valor, x + cw * 0.4, y, cw * 0.6 - 4, alt, f.Valor(c.valor), fv,
              Align::Right);
      y += alt + 1;
    }
    // The tallest box decides the height, which is why the frames are drawn in a second loop, once
    // h is final.
    h = std::max(h, y + 2);
    x += cw;
  }
  x = 0;
  for (std::size_t i = 0; i < bl.linhas.size(); ++i, x += cw) b.Box(x, y0, cw, h - y0);
  b.Box(0, 0, w, h);
  b.height = h;
}

void Rodape(report::Report& r, const Layout& l, const Folha& f, const Bloco& bl, double w) {
  const bool comSite = !f.Valor("site").empty();
  // The site line needs 10 more, from 11 to 21; without it the band stays at the height of the
  // system line.
  Band& b = r.AddBand(bl.nome, BandKind::Detail, comSite ? 22 : 12);
  printouts::DfeLinhaSistema(b, 0, 1, w, f.Valor("impressao"), f.Valor("desenvolvedor"), F(l, 6));
  if (comSite) b.Label(std::string(bl.nome) + ".site", 0, 11, w, 10, f.Valor("site"), F(l, 7, true), Align::Center);
}

}  // namespace

const std::string& Folha::Valor(const std::string& nome) const {
  // Gives the absent case something lasting to refer to, as the method returns a reference. The
  // lookup does not insert, so Tem still answers false afterwards.
  static const std::string vazio;
  auto it = valores.find(nome);
  return it == valores.end() ? vazio : it->second;
}

report::Report Montar(const Layout& layout, const Folha& folha) {
  report::Report r;
  r.title = folha.titulo;
  r.author = folha.autor;
  r.keywords = folha.palavrasChave;
  const double w = r.ContentWidth();
  for (const Bloco& bl : layout.blocos) {
    if (!Satisfeita(folha, bl.condicao)) continue;
    // There is no default: a new TipoBloco needs a case here, or its blocks print nothing.
    switch (bl.tipo) {
      case TipoBloco::Cabecalho: Cabecalho(r, layout, folha, bl, w); break;
      case TipoBloco::Grade:
      // The receipt stub is drawn as a plain grid.
      case TipoBloco::Canhoto: Grade(r, layout, folha, bl, w); break;
      case TipoBloco::Texto: TextoComQr(r, layout, folha, bl, w); break;
      case TipoBloco::Itens: Itens(r, layout, folha, bl, w); break;
      case TipoBloco::Faixa: Faixa(r, layout, folha, bl, w); break;
      case TipoBloco::Total: Total(r, layout, folha, bl, w); break;
      case TipoBloco::Colunas: Colunas(r, layout, folha, bl, w); break;
      case TipoBloco::Rodape: Rodape(r, layout, folha, bl, w); break;
    }
  }
  return r;
}

// The breaks made here are what Linhas counts when a cell is measured.
std::string Quebrar(std::string texto, const std::string& marcador) {
  if (marcador.empty()) return texto;
  return printouts::SubstituirTodos(std::move(texto), marcador, "\n");
}

std::string Numero11(const std::string& numero) {
  const std::string n(qv::text::Apara(numero));
  // Eighteen digits always fit a long long. Going through the number drops surplus zeros, so
  // "000000000000123" gives "00000000123".
  if (n.empty() || !qv::text::TodosDigitos(n) || n.size() > 18) return "00000000000";
  return printouts::ZerosEsquerda(std::to_string(qv::text::LeInteiro<long long>(n).value_or(0)), 11);
}

std::string TextoImpressao(const std::string& prefixo, const std::string& usuario, std::string_view uf) {
  const bool conhecida = !uf.empty() && dfeConversao::UFtoCUF(uf) >= 0;
  // In this format mm is the month, so the minutes are written nn.
  std::string t = prefixo + dfe::FormatDateTime("dd/mm/yyyy hh:nn", dfeAuxiliar::AgoraNaUF(conhecida ? uf : "DF"));
  if (!usuario.empty()) t += "   USUÁRIO: " + usuario;
  return t;
}

std::string TextoDesenvolvedor(const std::string& sistema, const std::string& site) {
  // A site without a system name prints nothing either.
  if (sistema.empty()) return {};
  return "Desenvolvido por " + sistema + (site.empty() ? "" : " " + site);
}

// 1234.5 gives "1.234,50".
std::string ValorItem(double v) { return printouts::FormatarFloat(",0.00", v); }

}  // namespace nfse::danfse

namespace nfse::danfse {

// The captions are kept as pointers, not copied, so they must outlive the block; string literals
// do. The first row is the right-hand column of the header. In the second the weights add up to
// 5.2, so the two cells of 1.6 get about 31% of the width each and the others about 19%.
Bloco BlocoCabecalhoRetrato(const char* legendaRps, const char* legendaVerificacao) {
  return {TipoBloco::Cabecalho, "rlbCabecalho", "",
          {{{"Número da Nota", "numero11", 1, true, 12},
            {"Data e Hora de Emissão", "dataEmissao"},
            {"Número NFSe substituída:", "nfseSubstituida"},
            {"Página", "pagina"}},
           {{"Competência:", "competencia"},
            {legendaRps, "rps"},
            {"Município de Prestação do Serviço:", "municipioPrestacao", 1.6},
            {legendaVerificacao, "codigoVerificacao", 1.6}}},
          "Nota Fiscal de Serviço Eletrônica - NFS-e", "logo", 120, 112};
}

// Five equal cells; if the adapter leaves one out, the other four take a quarter each.
Bloco BlocoTributosFederais() {
  return {TipoBloco::Grade, "rlbTributosFederais", "TRIBUTOS FEDERAIS",
          {{{"PIS (R$)", "pis"}, {"COFINS (R$)", "cofins"}, {"IR (R$)", "ir"}, {"INSS (R$)", "inss"},
            {"CSLL (R$)", "csll"}}}};
}

// The empty arguments before `condicao` only fill the text and logo fields, as the members are set
// by position. An empty `condicao` prints the block always.
Bloco BlocoConstrucao(const char* condicao) {
  return {TipoBloco::Grade, "rlbConstrucao", "DETALHAMENTO ESPECÍFICO DA CONSTRUÇÃO CIVIL",
          {{{"Código da Obra:", "obra"}, {"Código ART:", "art"}}}, "", "", 0, 0, condicao};
}

// Each inner list is a box, its first entry the title, so the three boxes take a third of the
// width each. The net value is set at 12 points and therefore gets a higher line than the rest.
Bloco BlocoValoresRetrato() {
  return {TipoBloco::Colunas, "rlbISSQN", "",
          {{{"Detalhamento de Valores - Prestador dos Serviços", ""},
            {"Valor dos Serviços", "valorServicos"},
            {"(-) Desconto Incondicionado", "descontoIncondicionado"},
            {"(-) Desconto Condicionado", "descontoCondicionado"},
            {"(-) Retenções Federais", "retencoesFederais"},
            {"(-) Outras Retenções", "outrasRetencoes"},
            {"(-) ISS Retido", "issRetidoValor"},
            {"(=) Valor Líquido", "valorLiquido", 1, true, 12}},
           {{"Outras Informações", ""},
            {"Natureza da Operação", "naturezaOperacao"},
            {"Regime Especial de Tributação", "regimeEspecial"},
            {"Opção Simples Nacional", "optanteSimples"},
            {"Incentivador Cultural", "incentivador"}},
           {{"Cálculo do ISSQN devido no Município", ""},
            {"Valor dos Serviços", "valorServicos"},
            {"(-) Deduções permitidas em Lei", "deducoes"},
            {"(-) Desconto Incondicionado", "descontoIncondicionado"},
            {"(=) Base de Cálculo", "baseCalculo"},
            {"(x) Alíquota (%)", "aliquota"},
            {"ISS a reter:", "issRetido"},
            {"(=) Valor ISS", "valorIss", 1, true}}}};
}

Bloco BlocoTotal() { return {TipoBloco::Total, "rllValorTotal", "", {}, "@linhaTotal"}; }

// The closing `true` asks for the QR code, which appears only when the sheet has a link.
Bloco BlocoOutrasInformacoes() {
  return {TipoBloco::Texto, "rbOutrasInformacoes", "OUTRAS INFORMAÇÕES", {}, "@outrasInformacoes", "", 0, 0, "", true};
}

Bloco BlocoRodape(const char* nome) { return {TipoBloco::Rodape, nome}; }

// Printed only when "canhoto" has a value. The adapter must also supply "canhoto.linha" and
// "canhoto.data", empty if need be, because a cell whose name is absent loses its caption too. The
// signature cell has no value name and so always prints.
Bloco BlocoCanhotoRetrato(const char* nomeCanhoto) {
  return {TipoBloco::Canhoto, "rlbCanhoto", "",
          {{{"Recebi(emos) de", nomeCanhoto, 3, true}, {"Número da Nota", "numero11", 1, true}},
           {{"os serviços constantes da Nota Fiscal Eletrônica de Serviço (NFSe) ao lado.", "canhoto.linha"}},
           {{"DATA", "canhoto.data"}, {"Identificação e Assinatura do Recebedor", ""}}},
          "", "", 0, 0, "canhoto"};
}

// A value of blanks counts as missing; any other is returned as it came, untrimmed.
std::string Ou(const std::string& valor, const std::string& reserva) {
  return qv::text::Apara(valor).empty() ? reserva : valor;
}

std::string Apar(const std::string& s) { return std::string(qv::text::Apara(s)); }

std::string Cep(const std::string& cep) {
  const std::string d = qv::text::SoDigitos(cep);
  // One to eight digits are accepted, so "01234-567" is passed on as the number 1234567; more than
  // eight give an empty text.
  return d.empty() || d.size() > 8 ? std::string() : printouts::FormatarCEP(qv::text::LeInteiro<int>(d).value_or(0));
}

// Zero and negative dates count as no date.
std::string Data(const char* formato, double data) { return data > 0 ? dfe::FormatDateTime(formato, data) : ""; }

}  // namespace nfse::danfse
