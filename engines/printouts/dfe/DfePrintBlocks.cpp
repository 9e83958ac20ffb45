/*
 * Turns a document's protocol state into status marks and builds the pieces that the layouts draw.
 * The functions share no state: each works from its arguments alone. The barcode and QR builders
 * return an element for the caller to place in a band, while the issuer's block and the system
 * line write straight into the band they are given. The text helpers return new strings. Scaling
 * changes a finished report in place, so it has to come after everything is laid out.
 */
#include "engines/printouts/dfe/DfePrintBlocks.h"

#include "engines/core/dfe/DfeKind.h"
#include "engines/printouts/DFeReport.h"
#include "engines/printouts/DFeReportPdf.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cctype>

namespace printouts {

// The first matching branch wins, so the order matters: a requested cancellation beats even code
// 100, and codes below 1 are settled before any status set is searched. Fields that a branch
// leaves alone keep the defaults of DfeStatusImpresso, such as the authorization caption.
DfeStatusImpresso DfeStatusDoDocumento(const dfe::DfeKind& kind, const DfeTextosStatus& textos,
                                       std::span<const int> denegados, const DfeSituacaoDocumento& d) {
  static constexpr const char* kCancelamento = "PROTOCOLO DE HOMOLOGAÇÃO DE CANCELAMENTO";
  DfeStatusImpresso s;
  if (d.cancelado) {
    s.texto = textos.cancelado;
    s.legendaProtocolo = kCancelamento;
    s.faixa = textos.cancelado;
  } else if (d.cStat < 1 && d.deveTerProtocolo) {
    s.texto = textos.naoEnviado;
    s.protocoloVisivel = false;
    // Portrait puts this text in the homologation slot even for a production document. The
    // emptiness test at the end then keeps the homologation text from replacing it.
    if (!d.paisagem) s.homologacao = textos.naoProtocolado;
  } else if (d.cStat < 1) {
    s.textoVisivel = false;
  } else if (d.cStat == 100) {
    s.textoVisivel = false;
  } else if (kind.Cancelled(d.cStat)) {
    s.texto = textos.cancelado;
    s.legendaProtocolo = kCancelamento;
    // In landscape a cancellation known only by its code gets no band, whereas one requested
    // through `cancelado` gets it in both orientations.
    if (!d.paisagem) s.faixa = textos.cancelado;
  } else if (std::find(denegados.begin(), denegados.end(), d.cStat) != denegados.end()) {
    s.texto = textos.denegado;
    s.legendaProtocolo = "PROTOCOLO DE DENEGAÇÃO DE USO";
    s.faixa = textos.denegado;
  } else {
    // Any other code, for example 539, shows the authority's own reason and hides the protocol.
    s.texto = d.xMotivo;
    s.protocoloVisivel = false;
  }
  if (s.homologacao.empty() && d.homologacao) s.homologacao = textos.homologacao;
  return s;
}

report::Element DfeBarrasChave(const std::string& nome, std::string_view chave, double x, double y, double w, double h) {
  report::Element e;
  e.kind = report::ElementKind::Barcode128;
  e.name = nome;
  e.text = std::string(chave);
  e.x = x, e.y = y, e.w = w, e.h = h;
  return e;
}

report::Element DfeQrCode(const std::string& nome, const std::string& texto, double x, double y, double w, double h) {
  report::Element e;
  e.kind = report::ElementKind::QRCode;
  e.name = nome;
  e.text = texto;
  e.quietZone = 1;
  e.x = x, e.y = y, e.w = w, e.h = h;
  // A blank text still yields a full element, only invisible, so callers need no special case.
  e.visible = !qv::text::Apara(texto).empty();
  return e;
}

bool DfeMontarEmitente(report::Band& b, const TDFeReport& d, const DfeBlocoEmitente& g, const std::string& xNome,
                       const std::vector<std::string>& linhas) {
  report::Element logo;
  logo.kind = report::ElementKind::Image;
  logo.name = "rliLogo";
  logo.x = g.x + 2, logo.y = g.y + 2, logo.w = g.logoW, logo.h = g.logoH;
  // The logo is loaded before any geometry is worked out, because the texts' left edge depends on
  // whether it loaded and not on whether one was configured.
  const bool temLogo = TDFeReportPdf::CarregarLogo(logo, d.Logo);
  logo.visible = temLogo;
  const double xt = temLogo ? g.x + g.logoW + 6 : g.x + 2;
  // With x 0, w 300 and a logo 80 wide, the texts start at 86 and have 212 left; without a logo
  // they start at 2 and have 296.
  const double wt = g.x + g.w - 2 - xt;
  report::Element& nome = b.Memo("rlmRazaoSocial", xt + g.recuo.nome, g.y + 2, wt - g.recuo.nome, g.alturaNome, xNome,
                                 g.fonteNome, g.alinhamento);
  std::string texto;
  for (const std::string& l : linhas) texto += (texto.empty() ? "" : "\n") + l;
  report::Element& dados = b.Memo("rlmDadosEmitente", xt + g.recuo.linhas, g.y + g.topoLinhas, wt - g.recuo.linhas,
                                  g.h - g.topoLinhas - 2, texto, g.fonteLinhas, g.alinhamento);
  auto colocar = [](report::Element& e, const DfeBlocoEmitente::Caixa& c) { e.x = c.x, e.y = c.y, e.w = c.w, e.h = c.h; };
  if (g.logoEmCima) {
    colocar(logo, g.logoAcima);
    colocar(nome, g.nomeAbaixo);
    colocar(dados, g.linhasAbaixo);
  }
  // Runs after the logo-on-top placement and so overrides it when both are set.
  if (d.ExpandeLogoMarca) {
    nome.visible = dados.visible = false;
    colocar(logo, g.expandido);
    TDFeReportPdf::AjustarLogo(logo, d.ExpandeLogoMarcaConfig());
  }
  // Added after every placement, since each `colocar` overwrites x and would lose the shift.
  logo.x += g.recuo.logo;
  b.Add(logo);
  return temLogo;
}

std::string DfeQuebrasDeLinha(std::string_view texto, bool pontoEVirgula) {
  std::string r;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // The bound on i + 3 leaves a tag cut off at the end of the text as it is. The casts matter
    // because toupper is undefined for negative char values, which UTF-8 bytes can be.
    if (texto[i] == '<' && i + 3 < texto.size() && std::toupper(static_cast<unsigned char>(texto[i + 1])) == 'B' &&
        std::toupper(static_cast<unsigned char>(texto[i + 2])) == 'R' && texto[i + 3] == '>') {
      r += '\n';
      // Skips three characters; the loop's own step passes the fourth.
      i += 3;
    } else if (pontoEVirgula && texto[i] == ';') {
      r += '\n';
    } else {
      r += texto[i];
    }
  }
  return r;
}

std::vector<std::string> DfeDuasColunas(const std::vector<std::string>& entradas, const std::string& separador) {
  std::vector<std::string> linhas;
  for (std::size_t i = 0; i < entradas.size(); i += 2)
    linhas.push_back(i + 1 < entradas.size() ? entradas[i] + separador + entradas[i + 1] : entradas[i]);
  return linhas;
}

std::string DfeCompletar(std::string_view texto, std::size_t n) {
  std::size_t caracteres = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts
  // characters: "É" is two bytes but adds one.
  for (unsigned char c : texto)
    if ((c & 0xC0) != 0x80) ++caracteres;
  std::string r(texto);
  if (caracteres < n) r.append(n - caracteres, ' ');
  return r;
}

void DfeAplicarEscala(report::Report& r, const TDFeReport& d) {
  // A zero or negative scale leaves the report untouched.
  if (!d.AlterarEscalaPadrao || d.NovaEscala <= 0) return;
  // A NovaEscala of 120 gives 1.25, and 96 changes nothing. The factor multiplies the current
  // sizes, so a second call on the same report would scale it again.
  const double f = d.NovaEscala / 96.0;
  auto escalar = [f](report::Band& b) {
    b.height *= f;
    for (report::Element& e : b.elements) {
      e.x *= f, e.y *= f, e.w *= f, e.h *= f;
      e.font.pt *= f;
    }
  };
  for (report::Band& b : r.bands) escalar(b);
  for (report::Band& b : r.overlays) escalar(b);
}

void DfeLinhaSistema(report::Band& b, double x, double y, double w, const std::string& esquerda,
                     const std::string& direita, const report::Font& fonte) {
  // Each text gets half the width, in a box 1.6 times the font's point size high.
  b.Label("rllDataHoraImpressao", x, y, w / 2, fonte.pt * 1.6, esquerda, fonte).visible = !esquerda.empty();
  b.Label("rllSistema", x + w / 2, y, w / 2, fonte.pt * 1.6, direita, fonte, report::Align::Right).visible =
      !direita.empty();
}

}  // namespace printouts
