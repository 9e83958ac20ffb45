#include "platform/report/ImpressoraCheque.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/os/IniFile.h"
#include "platform/report/Report.h"
#include "platform/report/ReportRenderer.h"

namespace report {

namespace {

constexpr const char* kMeses[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                  "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};

// One character cell of the layout: 12 columns and 6 lines to the inch, so the year's column (90
// by default) still falls on an A4-wide form.
constexpr double kColuna = 96.0 / 12.0;
constexpr double kLinha = 96.0 / 6.0;

struct Layout {
  int colValor, colExt1, colExt2, colFavorecido, colCidade, colDia, colMes, colAno;
  int linValor, linExt1, linExt2, linFavorecido, linCidadeData;
};

Layout LeLayout(const std::string& arquivo, const std::string& banco) {
  const qv::os::IniFile ini{std::filesystem::path(arquivo)};
  const std::string valor = ini.ReadString("Formato", banco);
  if (valor.empty())
    throw std::runtime_error("Formato do cheque do banco " + banco + " não encontrado em " + arquivo + ".");
  int p[13];
  char resto = 0;
  if (std::sscanf(valor.c_str(), "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d%c", &p[0], &p[1], &p[2], &p[3], &p[4], &p[5],
                  &p[6], &p[7], &p[8], &p[9], &p[10], &p[11], &p[12], &resto) != 13)
    throw std::runtime_error("Formato do cheque do banco " + banco + " inválido: " + valor);
  return {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], p[12]};
}

std::string Figura(std::int64_t centavos) {
  const bool negativo = centavos < 0;
  if (negativo) centavos = -centavos;
  std::string inteira = std::to_string(centavos / 100);
  for (int i = static_cast<int>(inteira.size()) - 3; i > 0; i -= 3) inteira.insert(static_cast<std::size_t>(i), ".");
  char cent[4];
  std::snprintf(cent, sizeof cent, "%02d", static_cast<int>(centavos % 100));
  return std::string(negativo ? "-" : "") + "#" + inteira + "," + cent + "#";
}

// Splits the words over the two lines of the cheque: the first line takes what fits up to the
// right edge, the rest goes on the second; both are padded with "*" so nothing can be added.
void DivideExtenso(const std::string& texto, std::size_t largura1, std::string& l1, std::string& l2) {
  std::istringstream in("(" + texto + ")");
  std::string palavra;
  bool primeira = true;
  while (in >> palavra) {
    std::string& alvo = primeira && l1.size() + palavra.size() + 1 <= largura1 ? l1 : l2;
    if (&alvo == &l2) primeira = false;
    if (!alvo.empty()) alvo += ' ';
    alvo += palavra;
  }
  l1 += ' ';
  l2 += ' ';
  while (l1.size() < largura1) l1 += '*';
}

bool EhPdf(const std::string& porta) {
  return porta.size() > 4 && porta.compare(porta.size() - 4, 4, ".pdf") == 0;
}

std::mutex& TravaArquivos() {
  static std::mutex m;
  return m;
}

// The cheques printed to each file port by this process, in order: a file port collects them as
// a device would, rather than keeping only the last one.
std::map<std::string, std::vector<std::shared_ptr<Report>>>& Arquivos() {
  static std::map<std::string, std::vector<std::shared_ptr<Report>>> a;
  return a;
}

}  // namespace

TModeloCHQ ModeloCHQ(int numero) {
  return numero >= 0 && numero <= 9 ? static_cast<TModeloCHQ>(numero) : TModeloCHQ::chqNenhuma;
}

void TImpressoraCheque::ImprimirCheque() const {
  if (Modelo != TModeloCHQ::chqImpressoraComum)
    throw std::runtime_error(
        "Modelo de impressora de cheque não suportado: somente a impressora comum (formulário) é atendida.");
  if (Porta.empty()) throw std::runtime_error("Porta da impressora de cheque não informada.");
  const Layout l = LeLayout(ArquivoBemaFiINI, Banco);

  auto rep = std::make_shared<Report>();
  rep->title = "Cheque";
  rep->pageWidth = MmToPx(210);
  rep->pageHeight = MmToPx(80);  // a cheque sheet of the continuous form
  rep->margins = Margins{0, 0, 0, 0};
  Band& b = rep->AddBand("cheque", BandKind::Detail, MmToPx(78));
  Font fonte;
  fonte.family = "Courier New";
  fonte.pt = 9;  // Courier's glyphs are 0.6 em wide: 7.2 px inside the 8 px cell
  auto poe = [&](const std::string& nome, int col, int lin, const std::string& texto, int colunas) {
    const int largura = std::max(colunas, 1);
    b.Label(nome, col * kColuna, lin * kLinha, largura * kColuna, kLinha, texto, fonte);
  };
  const int largura = static_cast<int>(rep->pageWidth / kColuna);
  poe("valor", l.colValor, l.linValor, Figura(ValorCentavos), largura - l.colValor);
  std::string ext1, ext2;
  DivideExtenso(ValorExtenso, static_cast<std::size_t>(std::max(largura - l.colExt1, 10)), ext1, ext2);
  poe("extenso1", l.colExt1, l.linExt1, ext1, largura - l.colExt1);
  poe("extenso2", l.colExt2, l.linExt2, ext2, largura - l.colExt2);
  poe("favorecido", l.colFavorecido, l.linFavorecido, Favorecido, largura - l.colFavorecido);
  const int dia = static_cast<int>(static_cast<unsigned>(Data.day()));
  const unsigned mes = static_cast<unsigned>(Data.month());
  const int ano = static_cast<int>(Data.year());
  poe("cidade", l.colCidade, l.linCidadeData, Cidade, std::max(l.colDia - l.colCidade - 1, 1));
  poe("dia", l.colDia, l.linCidadeData, std::to_string(dia), l.colMes - l.colDia);
  poe("mes", l.colMes, l.linCidadeData, mes >= 1 && mes <= 12 ? kMeses[mes - 1] : "", l.colAno - l.colMes);
  poe("ano", l.colAno, l.linCidadeData, std::to_string(ano), largura - l.colAno);
  if (!Observacao.empty()) poe("observacao", l.colFavorecido, l.linCidadeData + 2, Observacao, largura - l.colFavorecido);

  if (EhPdf(Porta)) {
    const std::lock_guard trava(TravaArquivos());
    auto& lote = Arquivos()[Porta];
    if (!std::filesystem::exists(Porta)) lote.clear();  // a new file starts a new collection
    lote.push_back(rep);
    std::vector<const Report*> todos;
    for (const auto& r : lote) todos.push_back(r.get());
    RenderPdf(todos, Porta);
    return;
  }
  PrintOptions o;
  o.printer = Porta;
  o.jobTitle = "Cheque";
  if (!Print({rep.get()}, o)) throw std::runtime_error("Impressão do cheque cancelada.");
}

}  // namespace report
