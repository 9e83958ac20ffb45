/*
 * Draws the shared pieces of the sales printouts into bands that the caller owns. The functions
 * that place lines or the logo return the next free coordinate, so a layout is built by passing
 * each result on to the next call. Values are only bound by field name here; the rows come
 * separately from Linhas.
 */
#include "sales/janelas/ImpressaoVendas.h"

#include <algorithm>
#include <string_view>

#include "platform/data/DataSet.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"
#include "reports/framework/Relatorio.h"

namespace qv::vendas::impressao {

// The fields fill `largura` starting at `x0`, so a caller that indents must pass the width that
// remains. "UF:" reserves 6 * 3 + 6 = 24 px, at most half its field.
double Linha(report::Band& b, double y, double largura, const std::vector<Campo>& campos, double x0) {
  double total = 0;
  for (const auto& c : campos) total += c.peso;
  double x = x0;
  for (const auto& c : campos) {
    const double w = largura * c.peso / total;
    const double wl = std::min(w * 0.5, 6.0 * static_cast<double>(std::string_view(c.legenda).size()) + 6);
    b.Label(std::string("lbl") + c.campo, x, y, wl, kLinha, c.legenda, {"Arial", 8, true});
    auto& v = b.Label(std::string("db") + c.campo, x + wl, y, w - wl - 4, kLinha, "", {"Arial", 8});
    v.field = c.campo;
    v.format = c.formato;
    v.companyField = c.empresa;
    x += w;
  }
  return y + kLinha;
}

// Leaves the height of both bands to the caller; the caption box needs kLinha + 4, that is 18 px.
void Colunas(report::Band& cabecalho, report::Band& detalhe, double largura, const std::vector<Coluna>& colunas) {
  double total = 0;
  for (const auto& c : colunas) total += c.peso;
  cabecalho.Box(0, 0, largura, kLinha + 4, 0xD9D9D9, 0.5);
  double x = 0;
  for (const auto& c : colunas) {
    const double cw = largura * c.peso / total;
    cabecalho.Label(std::string("lbl") + c.campo, x + 2, 2, cw - 4, kLinha, c.legenda, {"Arial", 8, true},
                    c.alinhamento);
    auto& v = detalhe.Label(std::string("db") + c.campo, x + 2, 1, cw - 4, kLinha - 1, "", {"Arial", 8},
                            c.alinhamento);
    v.field = c.campo;
    v.format = c.formato;
    x += cw;
  }
}

// Reads the file again on each call, so a replaced logo shows in the next print.
std::string BytesLogo() { return qv::text::LeArquivo(qv::os::InstallRoot::Imagens() / "Logo.png").value_or(""); }

double Logo(report::Band& b, const std::string& nome, double x, double y, double w, double h) {
  std::string bytes = BytesLogo();
  // Without a logo the text moves into its place: for x = 0 and w = 80 the result is 0 instead of
  // 86.
  if (bytes.empty()) return x;
  report::Element img;
  img.kind = report::ElementKind::Image;
  img.name = nome;
  img.x = x;
  img.y = y;
  img.w = w;
  img.h = h;
  img.imageData = std::move(bytes);
  b.Add(std::move(img));
  return x + w + 6;
}

// Takes three lines, 42 px, or four with the e-mail, 56 px.
double BlocoEmpresa(report::Band& b, double x0, double y, double largura, bool email) {
  y = Linha(b, y, largura, {{"Empresa:", "RAZAO", 3, "", true}, {"Telefone:", "TELEFONE", 1.4, "", true}}, x0);
  y = Linha(b, y, largura,
            {{"Endereço:", "ENDERECO", 2.4, "", true}, {"Bairro:", "BAIRRO", 1.4, "", true},
             {"CEP:", "CEP", 1, "", true}},
            x0);
  y = Linha(b, y, largura,
            {{"Cidade:", "CIDADE", 1.6, "", true}, {"UF:", "UF", 0.5, "", true}, {"CNPJ:", "CNPJ", 1.3, "", true},
             {"Inscrição Estadual:", "IE", 1.4, "", true}},
            x0);
  if (email) y = Linha(b, y, largura, {{"Email:", "EMAIL", 1, "", true}}, x0);
  return y;
}

std::shared_ptr<const report::IRowSource> Linhas(const qv::data::DataSet& cds) {
  return qv::reports::LinhasEmMaiusculas(cds);
}

// Call it once the detail height is set, since the box copies it.
void Zebra(report::DataReport& r, double largura) {
  auto& fundo = r.detail.Box(0, 0, largura, r.detail.height, kCorMenu, 0);
  fundo.name = "ppShapeDetalhe";
  fundo.toBandBottom = true;
  // The shade is drawn first so the values print over it.
  r.detail.elements.push_front(r.detail.elements.back());
  // Removes the original behind the copy now in front. `fundo` refers to the removed element, so
  // it must not be used from here on.
  r.detail.elements.pop_back();
  r.zebra = "ppShapeDetalhe";
}

}  // namespace qv::vendas::impressao
