#include "platform/report/Planilha.h"

#include "platform/text/Inteiro.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"
#include "platform/text/XmlExterno.h"

#include <freexl.h>
#include <minizip/unzip.h>

#include <QDate>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string_view>
#include <utility>
#include <stdexcept>

namespace report {

namespace planilha_detail {

using Linhas = std::vector<std::vector<CelulaPlanilha>>;

constexpr const char* kRelacoes = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::runtime_error Ilegivel(const std::string& arquivo) {
  return std::runtime_error("Não foi possível ler a planilha " + arquivo + ".");
}

std::runtime_error Grande(const std::string& arquivo) {
  return std::runtime_error("A planilha " + arquivo + " é grande demais para ser lida.");
}

// A part of the package inflates to at most this: the largest sheet within the bounds of the cells, its
// shared texts and styles take a fraction of it, and a zip bomb stops here.
constexpr std::size_t kMaiorParte = std::size_t{512} << 20;

// An index or count of the file: its digits alone, or -1.
long long Indice(const std::string& texto) { return qv::text::LeDigitos<long long>(texto).value_or(-1); }

struct FechaZip {
  void operator()(void* z) const { unzClose(z); }
};

// The small parts (the workbook, its relationships, the styles) hold names and formats; at most this.
constexpr std::size_t kMaiorParteMenor = std::size_t{16} << 20;
// The cell formats (cellXfs) and number formats of a workbook: Excel's own bound is 64,000.
constexpr std::size_t kMaisFormatos = 65536;

using Atributos = std::span<const qv::text::FluxoXml::Atributo>;

std::string_view Atributo(Atributos atributos, std::string_view nome, std::string_view uri = {}) {
  for (const auto& a : atributos)
    if (a.local == nome && (uri.empty() || a.uri == uri)) return a.valor;
  return {};
}

// The events of one part with the names of the elements open, the innermost last: each part's reader looks at
// where an element stands, as the old tree's walk did.
class Eventos : public qv::text::FluxoXml::Eventos {
 public:
  void Inicio(std::string_view local, std::string_view, std::string_view, Atributos atributos) final {
    abertos_.emplace_back(local);
    Abre(atributos);
  }
  void Fim(std::string_view) final {
    Fecha();
    abertos_.pop_back();
  }
  void Texto(std::string_view pedaco) override {}

 protected:
  virtual void Abre(Atributos atributos) = 0;
  virtual void Fecha() {}
  // The names from the root down to the element open: Em({"worksheet", "sheetData", "row"}).
  bool Em(std::initializer_list<std::string_view> caminho) const {
    if (abertos_.size() != caminho.size()) return false;
    std::size_t i = 0;
    for (std::string_view n : caminho)
      if (abertos_[i++] != n) return false;
    return true;
  }
  std::size_t Nivel() const { return abertos_.size(); }
  std::string_view Aberto(std::size_t deCima = 0) const {
    return deCima < abertos_.size() ? std::string_view(abertos_[abertos_.size() - 1 - deCima]) : std::string_view();
  }

 private:
  std::vector<std::string> abertos_;
};

// One part of the package read as a stream into `eventos`, never held whole nor made into a tree: its bytes,
// as they inflate, go through the house's reader of outside XML (no document type, no entity, its bounds on
// each tag and element). False when the package has no such part.
bool LeParte(unzFile zip, const std::string& arquivo, const std::string& nome, Eventos& eventos,
             std::size_t maximo) {
  if (unzLocateFile(zip, nome.c_str(), 2) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK) return false;
  struct Fecha {
    unzFile z;
    ~Fecha() { unzCloseCurrentFile(z); }
  } fecha{zip};
  qv::text::LimitesXml limites;
  // The bytes are bounded as they inflate, and the nodes take no memory in a stream.
  limites.bytes = std::numeric_limits<std::size_t>::max();
  limites.nos = std::numeric_limits<std::size_t>::max();
  qv::text::FluxoXml fluxo("A parte " + nome + " da planilha " + arquivo, eventos, limites);
  std::size_t total = 0;
  char bloco[65536];
  int lidos = 0;
  while ((lidos = unzReadCurrentFile(zip, bloco, sizeof bloco)) > 0) {
    total += static_cast<std::size_t>(lidos);
    if (total > maximo) throw std::runtime_error("A parte " + nome + " da planilha é grande demais para ser lida.");
    fluxo.Alimenta(std::string_view(bloco, static_cast<std::size_t>(lidos)));
  }
  if (lidos < 0) throw std::runtime_error("A parte " + nome + " da planilha está corrompida.");
  fluxo.Termina();
  return true;
}

// What the import holds of the workbook's texts (the shared ones and each cell's own, a shared text counted
// again for each cell that shows it): a text a megabyte long shown by every cell would otherwise be copied
// millions of times.
class Textos {
 public:
  Textos(const std::string& arquivo, const LimitesPlanilha& limites) : arquivo_(arquivo), limites_(limites) {}
  void Soma(std::size_t n) {
    if (n > limites_.bytes - std::min(total_, limites_.bytes) || total_ > limites_.bytes)
      throw std::runtime_error("A planilha " + arquivo_ + " tem mais de " + std::to_string(limites_.bytes >> 20) +
                               " MiB de textos, o máximo que esta importação lê.");
    total_ += n;
  }

 private:
  const std::string& arquivo_;
  const LimitesPlanilha& limites_;
  std::size_t total_ = 0;
};

// A rich text's pieces: the <t> of a shared (<si>) or inline (<is>) text, or the <t> of each of its runs
// (<r>), phonetic runs (<rPh>) left out. `raiz` is "si" or "is", at `nivel` below the part's root.
class TextoRico {
 public:
  TextoRico(std::string_view raiz, Textos& textos) : raiz_(raiz), textos_(textos) {}
  // Whether the element open at the top of `abertos` holds the text's letters.
  static bool Letras(std::string_view t, std::string_view pai, std::string_view avo, std::string_view raiz) {
    return t == "t" && (pai == raiz || (pai == "r" && avo == raiz));
  }
  void Poe(std::string_view pedaco) {
    textos_.Soma(pedaco.size());
    texto_.append(pedaco);
  }
  std::string Leva() { return std::exchange(texto_, std::string()); }
  std::string_view Raiz() const { return raiz_; }

 private:
  std::string_view raiz_;
  Textos& textos_;
  std::string texto_;
};

// The workbook: its sheets in order (name and relationship id) and the index of the one it opens on.
struct Livro {
  struct Folha {
    std::string nome, id;
  };
  std::vector<Folha> folhas;
  std::string ativa;
};

class LeLivro final : public Eventos {
 public:
  explicit LeLivro(Livro& livro) : livro_(livro) {}

 private:
  void Abre(Atributos a) override {
    if (Em({"workbook", "sheets", "sheet"})) {
      if (livro_.folhas.size() >= kMaisFormatos) throw std::runtime_error("A planilha tem folhas demais.");
      livro_.folhas.push_back({std::string(Atributo(a, "name")), std::string(Atributo(a, "id", kRelacoes))});
    } else if (Em({"workbook", "bookViews", "workbookView"}) && !vista_) {
      vista_ = true;
      livro_.ativa = Atributo(a, "activeTab");
    }
  }
  Livro& livro_;
  bool vista_ = false;
};

// The relationship of that id: the part it names.
class LeRelacoes final : public Eventos {
 public:
  LeRelacoes(std::string_view id, std::string& alvo) : id_(id), alvo_(alvo) {}

 private:
  void Abre(Atributos a) override {
    if (Em({"Relationships", "Relationship"}) && Atributo(a, "Id") == id_) alvo_ = Atributo(a, "Target");
  }
  std::string_view id_;
  std::string& alvo_;
};

class LeCompartilhados final : public Eventos {
 public:
  LeCompartilhados(std::vector<std::string>& textos, Textos& orcamento, const std::string& arquivo,
                   const LimitesPlanilha& limites)
      : textos_(textos), rico_("si", orcamento), arquivo_(arquivo), limites_(limites) {}
  void Texto(std::string_view pedaco) override {
    if (Nivel() >= 3 && TextoRico::Letras(Aberto(), Aberto(1), Aberto(2), "si") &&
        (Aberto(1) == "si" ? Nivel() == 3 : Nivel() == 4))
      rico_.Poe(pedaco);
  }

 private:
  void Abre(Atributos) override {
    if (Em({"sst", "si"}) && textos_.size() >= static_cast<std::size_t>(std::max(limites_.celulas, 0LL)))
      throw std::runtime_error("A planilha " + arquivo_ + " tem mais textos compartilhados que as " +
                               std::to_string(limites_.celulas) + " células que esta importação lê.");
  }
  void Fecha() override {
    if (Em({"sst", "si"})) textos_.push_back(rico_.Leva());
  }
  std::vector<std::string>& textos_;
  TextoRico rico_;
  const std::string& arquivo_;
  const LimitesPlanilha& limites_;
};

// A number format shows a date when it names days, months with years, or years: the built-in
// date formats and the custom ones whose code (quoted texts and [..] sections apart) has d or y.
bool FormatoDeData(long long id, const std::string& codigo) {
  if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return true;
  bool aspas = false, colchete = false;
  for (char c : codigo) {
    if (c == '"') aspas = !aspas;
    else if (!aspas && c == '[') colchete = true;
    else if (!aspas && c == ']') colchete = false;
    else if (!aspas && !colchete && (c == 'd' || c == 'D' || c == 'y' || c == 'Y')) return true;
  }
  return false;
}

// The styles (by their index in cellXfs) whose number format is a date.
class LeEstilos final : public Eventos {
 public:
  explicit LeEstilos(std::set<long long>& datas) : datas_(datas) {}

 private:
  void Abre(Atributos a) override {
    if (Em({"styleSheet", "numFmts", "numFmt"})) {
      if (codigos_.size() >= kMaisFormatos) throw std::runtime_error("A planilha tem formatos de número demais.");
      codigos_[Indice(std::string(Atributo(a, "numFmtId")))] = Atributo(a, "formatCode");
    } else if (Em({"styleSheet", "cellXfs", "xf"})) {
      if (xf_ >= static_cast<long long>(kMaisFormatos)) throw std::runtime_error("A planilha tem formatos de célula demais.");
      const long long id = Indice(std::string(Atributo(a, "numFmtId")));
      const auto it = codigos_.find(id);
      if (FormatoDeData(id, it == codigos_.end() ? std::string() : it->second)) datas_.insert(xf_);
      ++xf_;
    }
  }
  std::set<long long>& datas_;
  std::map<long long, std::string> codigos_;
  long long xf_ = 0;
};

// Past any sheet's bounds: a row number or column of more digits or letters than these stands for "too far"
// without holding its value.
constexpr long long kAlem = 1LL << 40;

// A row number of the file (1-based) as a 0-based index, kAlem for one too long to hold; -1 for no number.
long long Linha(const std::string& texto) {
  if (texto.empty() || !qv::text::TodosDigitos(texto)) return -1;
  const auto n = qv::text::LeDigitos<long long>(texto);
  if (!n || *n > kAlem) return kAlem;
  return *n - 1;
}

// "AB12" → column 27 (0-based 27), row 11 (0-based); false for no reference.
bool Referencia(const std::string& ref, long long& linha, long long& coluna) {
  std::size_t i = 0;
  coluna = 0;
  for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z'; ++i)
    coluna = std::min(kAlem, coluna * 26 + (ref[i] - 'A' + 1));
  if (i == 0 || i == ref.size()) return false;
  linha = Linha(ref.substr(i));
  --coluna;
  return linha >= 0 && coluna >= 0;
}

// Excel counts days from 30/12/1899 (the 1900 system's leap-day slip falls before March 1900); its last day is
// 31/12/9999, serial 2958465. Empty for a serial outside its calendar.
std::string DataDoNumero(double serial) {
  if (!(serial >= 0 && serial < 2958466)) return {};
  const QDate d = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(serial)));
  return d.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

// The cells laid out as they come, within the import's bounds: the block grows to the farthest row and column
// seen, and one that would pass a bound refuses the file before the memory is taken.
class Bloco {
 public:
  Bloco(const std::string& arquivo, const LimitesPlanilha& limites) : arquivo_(arquivo), limites_(limites) {}

  void Poe(long long linha, long long coluna, CelulaPlanilha c) {
    if (linha >= limites_.linhas)
      throw std::runtime_error("A planilha " + arquivo_ + " tem dados além da linha " + std::to_string(limites_.linhas) +
                               ", a última que esta importação lê.");
    if (coluna >= limites_.colunas)
      throw std::runtime_error("A planilha " + arquivo_ + " tem dados além da coluna " +
                               std::to_string(limites_.colunas) + ", a última que esta importação lê.");
    const long long altura = std::max<long long>(static_cast<long long>(linhas_.size()), linha + 1);
    largura_ = std::max(largura_, coluna + 1);
    if (altura * largura_ > limites_.celulas)
      throw std::runtime_error("A planilha " + arquivo_ + " ocupa " + std::to_string(altura) + " linhas de " +
                               std::to_string(largura_) + " colunas, mais que as " + std::to_string(limites_.celulas) +
                               " células que esta importação lê.");
    if (linhas_.size() <= static_cast<std::size_t>(linha)) linhas_.resize(static_cast<std::size_t>(linha) + 1);
    auto& l = linhas_[static_cast<std::size_t>(linha)];
    if (l.size() <= static_cast<std::size_t>(coluna)) l.resize(static_cast<std::size_t>(coluna) + 1);
    l[static_cast<std::size_t>(coluna)] = std::move(c);
  }

  // Every row as wide as the widest: the block from A1 to the last used cell.
  Linhas Retangulo() && {
    for (auto& l : linhas_) l.resize(static_cast<std::size_t>(largura_));
    return std::move(linhas_);
  }

 private:
  const std::string& arquivo_;
  const LimitesPlanilha& limites_;
  Linhas linhas_;
  long long largura_ = 0;
};

// Sheet names compare as Excel does, without regard to case.
bool MesmaFolha(const std::string& a, const std::string& b) {
  return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

std::runtime_error SemFolha(const std::string& arquivo, const std::string& folha) {
  return std::runtime_error("A planilha " + arquivo + " não tem a aba \"" + folha + "\".");
}

// The sheet's cells as they come, each laid into the block when its element ends: a cell's kind (t), style (s)
// and reference (r), its value (v) or inline text (is).
class LeFolha final : public Eventos {
 public:
  LeFolha(Bloco& bloco, const std::vector<std::string>& compartilhados, const std::set<long long>& datas,
          Textos& textos)
      : bloco_(bloco), compartilhados_(compartilhados), datas_(datas), textos_(textos), rico_("is", textos) {}

  void Texto(std::string_view pedaco) override {
    if (!emCelula_) return;
    if (Nivel() == 5 && Aberto() == "v" && primeiroV_) {
      textos_.Soma(pedaco.size());
      valor_.append(pedaco);
    } else if (Nivel() >= 6 && TextoRico::Letras(Aberto(), Aberto(1), Aberto(2), "is") &&
               (Aberto(1) == "is" ? Nivel() == 6 : Nivel() == 7)) {
      rico_.Poe(pedaco);
    }
  }

 private:
  void Abre(Atributos a) override {
    if (Em({"worksheet", "sheetData", "row"})) {
      // A row without a number, or with one that is none (zero, a sign), follows the one before.
      const long long numero = Linha(std::string(Atributo(a, "r")));
      linha_ = numero >= 0 ? numero : proximaLinha_;
      proximaLinha_ = std::min(kAlem, linha_ + 1);
      proximaColuna_ = 0;
    } else if (Em({"worksheet", "sheetData", "row", "c"})) {
      emCelula_ = true;
      temV_ = temIs_ = false;
      primeiroV_ = false;
      valor_.clear();
      rico_.Leva();
      l_ = linha_;
      coluna_ = proximaColuna_;
      const std::string ref(Atributo(a, "r"));
      valida_ = ref.empty() || Referencia(ref, l_, coluna_);
      if (valida_) proximaColuna_ = std::min(kAlem, coluna_ + 1);
      tipo_ = Atributo(a, "t");
      estilo_ = Atributo(a, "s");
    } else if (emCelula_ && Nivel() == 5 && Aberto() == "v") {
      primeiroV_ = !temV_;
      temV_ = true;
    } else if (emCelula_ && Nivel() == 5 && Aberto() == "is") {
      temIs_ = true;
    }
  }

  void Fecha() override {
    if (emCelula_ && Nivel() == 5 && Aberto() == "v") primeiroV_ = false;
    if (!Em({"worksheet", "sheetData", "row", "c"})) return;
    emCelula_ = false;
    if (!valida_) return;
    CelulaPlanilha celula;
    if (tipo_ == "inlineStr") {
      if (temIs_) celula = {CelulaPlanilha::Tipo::Texto, rico_.Leva(), 0};
    } else if (!temV_) {
      return;
    } else if (tipo_ == "s") {
      const auto i = qv::text::LeDigitos<std::size_t>(qv::text::Apara(valor_));
      celula = {CelulaPlanilha::Tipo::Texto, i && *i < compartilhados_.size() ? compartilhados_[*i] : std::string(), 0};
      // The copy is the cell's own.
      textos_.Soma(celula.texto.size());
    } else if (tipo_ == "str" || tipo_ == "e") {
      celula = {CelulaPlanilha::Tipo::Texto, valor_, 0};
    } else if (tipo_ == "b") {
      celula = {CelulaPlanilha::Tipo::Texto, valor_ == "1" ? "VERDADEIRO" : "FALSO", 0};
    } else {
      const double n = qv::text::LeNumeroInicio(valor_).value_or(0.0);
      std::string data;
      if (datas_.count(Indice(estilo_))) data = DataDoNumero(n);
      if (!data.empty())
        celula = {CelulaPlanilha::Tipo::Data, std::move(data), n};
      else
        celula = {CelulaPlanilha::Tipo::Numero, qv::text::NumeroGeral(n), n};
    }
    if (celula.tipo == CelulaPlanilha::Tipo::Texto && celula.texto.empty()) return;
    bloco_.Poe(l_, coluna_, std::move(celula));
  }

  Bloco& bloco_;
  const std::vector<std::string>& compartilhados_;
  const std::set<long long>& datas_;
  Textos& textos_;
  TextoRico rico_;
  long long linha_ = 0, proximaLinha_ = 0, proximaColuna_ = 0, l_ = 0, coluna_ = 0;
  bool emCelula_ = false, valida_ = false, temV_ = false, temIs_ = false, primeiroV_ = false;
  std::string tipo_, estilo_, valor_;
};

Livro LeLivroXlsx(unzFile zip, const std::string& arquivo) {
  Livro livro;
  LeLivro eventos(livro);
  if (!LeParte(zip, arquivo, "xl/workbook.xml", eventos, kMaiorParteMenor)) throw Ilegivel(arquivo);
  return livro;
}

// `folha` empty: the first sheet.
Linhas LeXlsx(const std::string& arquivo, const std::string& nomeFolha, const LimitesPlanilha& limites) {
  std::unique_ptr<void, FechaZip> zip(unzOpen64(arquivo.c_str()));
  if (!zip) throw Ilegivel(arquivo);
  const Livro livro = LeLivroXlsx(zip.get(), arquivo);
  const Livro::Folha* escolhida = nullptr;
  for (const auto& f : livro.folhas)
    if (nomeFolha.empty() || MesmaFolha(f.nome, nomeFolha)) {
      escolhida = &f;
      break;
    }
  if (!escolhida && !nomeFolha.empty()) throw SemFolha(arquivo, nomeFolha);
  if (!escolhida) throw std::runtime_error("A planilha " + arquivo + " não tem nenhuma folha.");
  std::string alvo;
  LeRelacoes relacoes(escolhida->id, alvo);
  if (!LeParte(zip.get(), arquivo, "xl/_rels/workbook.xml.rels", relacoes, kMaiorParteMenor)) throw Ilegivel(arquivo);
  if (alvo.empty()) throw Ilegivel(arquivo);
  alvo = alvo.front() == '/' ? alvo.substr(1) : "xl/" + alvo;

  Textos textos(arquivo, limites);
  std::vector<std::string> compartilhados;
  LeCompartilhados sst(compartilhados, textos, arquivo, limites);
  LeParte(zip.get(), arquivo, "xl/sharedStrings.xml", sst, kMaiorParte);
  std::set<long long> datas;
  LeEstilos estilos(datas);
  LeParte(zip.get(), arquivo, "xl/styles.xml", estilos, kMaiorParteMenor);

  Bloco bloco(arquivo, limites);
  LeFolha folha(bloco, compartilhados, datas, textos);
  if (!LeParte(zip.get(), arquivo, alvo, folha, kMaiorParte)) throw Ilegivel(arquivo);
  return std::move(bloco).Retangulo();
}

using Xls = std::unique_ptr<const void, int (*)(const void*)>;

Xls AbreXls(const std::string& arquivo) {
  const void* h = nullptr;
  if (freexl_open(arquivo.c_str(), &h) != FREEXL_OK) {
    if (h) freexl_close(h);
    throw Ilegivel(arquivo);
  }
  return Xls(h, freexl_close);
}

std::vector<std::string> FolhasXls(const void* h) {
  unsigned int n = 0;
  freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &n);
  std::vector<std::string> out;
  for (unsigned short i = 0; i < n; ++i) {
    const char* nome = nullptr;
    out.emplace_back(freexl_get_worksheet_name(h, i, &nome) == FREEXL_OK && nome ? nome : "");
  }
  return out;
}

Linhas LeXls(const std::string& arquivo, const std::string& folha, const LimitesPlanilha& limites) {
  Xls aberto = AbreXls(arquivo);
  const void* h = aberto.get();
  unsigned short indice = 0;
  if (!folha.empty()) {
    const auto nomes = FolhasXls(h);
    const auto it =
        std::find_if(nomes.begin(), nomes.end(), [&](const std::string& n) { return MesmaFolha(n, folha); });
    if (it == nomes.end()) throw SemFolha(arquivo, folha);
    indice = static_cast<unsigned short>(it - nomes.begin());
  }
  unsigned int linhasFolha = 0;
  unsigned short colunas = 0;
  if (freexl_select_active_worksheet(h, indice) != FREEXL_OK ||
      freexl_worksheet_dimensions(h, &linhasFolha, &colunas) != FREEXL_OK)
    throw Ilegivel(arquivo);
  Bloco bloco(arquivo, limites);
  for (unsigned int l = 0; l < linhasFolha; ++l)
    for (unsigned short c = 0; c < colunas; ++c) {
      FreeXL_CellValue v;
      if (freexl_get_cell_value(h, l, c, &v) != FREEXL_OK) continue;
      CelulaPlanilha celula;
      switch (v.type) {
        case FREEXL_CELL_INT:
          celula = {CelulaPlanilha::Tipo::Numero, std::to_string(v.value.int_value), double(v.value.int_value)};
          break;
        case FREEXL_CELL_DOUBLE:
          celula = {CelulaPlanilha::Tipo::Numero, qv::text::NumeroGeral(v.value.double_value), v.value.double_value};
          break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
          celula = {CelulaPlanilha::Tipo::Texto, v.value.text_value ? v.value.text_value : "", 0};
          break;
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME:
          celula = {CelulaPlanilha::Tipo::Data, std::string(v.value.text_value ? v.value.text_value : "").substr(0, 10),
                    0};
          break;
        case FREEXL_CELL_TIME:
          celula = {CelulaPlanilha::Tipo::Texto, v.value.text_value ? v.value.text_value : "", 0};
          break;
        default:
          continue;
      }
      if (celula.tipo == CelulaPlanilha::Tipo::Texto && celula.texto.empty()) continue;
      bloco.Poe(l, c, std::move(celula));
    }
  return std::move(bloco).Retangulo();
}

bool Xlsx(const std::string& arquivo) {
  // The contents decide, not the name: an .xlsx is a zip ("PK"), an .xls a compound file.
  FILE* f = std::fopen(arquivo.c_str(), "rb");
  if (!f) throw std::runtime_error("Não foi possível abrir a planilha " + arquivo + ".");
  char assinatura[2] = {};
  const std::size_t lidos = std::fread(assinatura, 1, 2, f);
  std::fclose(f);
  return lidos == 2 && assinatura[0] == 'P' && assinatura[1] == 'K';
}

}  // namespace planilha_detail

std::vector<std::vector<CelulaPlanilha>> LePlanilha(const std::string& arquivo, const LimitesPlanilha& limites) {
  return LePlanilha(arquivo, std::string(), limites);
}

std::vector<std::vector<CelulaPlanilha>> LePlanilha(const std::string& arquivo, const std::string& folha,
                                                    const LimitesPlanilha& limites) {
  using namespace planilha_detail;
  try {
    return Xlsx(arquivo) ? LeXlsx(arquivo, folha, limites) : LeXls(arquivo, folha, limites);
  } catch (const std::runtime_error&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw Grande(arquivo);
  } catch (const std::length_error&) {
    throw Grande(arquivo);
  } catch (const std::exception&) {
    throw Ilegivel(arquivo);
  }
}

std::vector<std::string> FolhasPlanilha(const std::string& arquivo) {
  using namespace planilha_detail;
  if (!Xlsx(arquivo)) return FolhasXls(AbreXls(arquivo).get());
  std::unique_ptr<void, FechaZip> zip(unzOpen64(arquivo.c_str()));
  if (!zip) throw Ilegivel(arquivo);
  std::vector<std::string> out;
  for (auto& f : LeLivroXlsx(zip.get(), arquivo).folhas) out.push_back(std::move(f.nome));
  return out;
}

int FolhaAtivaPlanilha(const std::string& arquivo) {
  using namespace planilha_detail;
  if (!Xlsx(arquivo)) return -1;
  std::unique_ptr<void, FechaZip> zip(unzOpen64(arquivo.c_str()));
  if (!zip) throw Ilegivel(arquivo);
  const long long indice = Indice(LeLivroXlsx(zip.get(), arquivo).ativa);
  return indice >= 0 && indice <= std::numeric_limits<int>::max() ? static_cast<int>(indice) : 0;
}

}  // namespace report
