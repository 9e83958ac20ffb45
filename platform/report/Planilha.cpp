#include "platform/report/Planilha.h"

#include "platform/text/Inteiro.h"
#include "platform/text/Numero.h"
#include "platform/text/Texto.h"

#include <freexl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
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
struct LiberaXml {
  void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Xml = std::unique_ptr<xmlDoc, LiberaXml>;

// One part of the package by its name; empty when the package has no such part.
std::string Parte(unzFile zip, const std::string& nome) {
  if (unzLocateFile(zip, nome.c_str(), 2) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK) return {};
  std::string dados;
  char bloco[65536];
  int lidos = 0;
  while ((lidos = unzReadCurrentFile(zip, bloco, sizeof bloco)) > 0) {
    dados.append(bloco, static_cast<std::size_t>(lidos));
    if (dados.size() > kMaiorParte) {
      unzCloseCurrentFile(zip);
      throw std::runtime_error("A parte " + nome + " da planilha é grande demais para ser lida.");
    }
  }
  unzCloseCurrentFile(zip);
  if (lidos < 0) throw std::runtime_error("A parte " + nome + " da planilha está corrompida.");
  return dados;
}

Xml LeXml(const std::string& texto) {
  if (texto.empty()) return nullptr;
  return Xml(xmlReadMemory(texto.data(), static_cast<int>(texto.size()), nullptr, nullptr,
                           XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_HUGE));
}

bool E(const xmlNode* n, const char* nome) {
  return n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), nome) == 0;
}

std::string Atributo(const xmlNode* n, const char* nome, const char* ns = nullptr) {
  xmlChar* v = ns ? xmlGetNsProp(n, reinterpret_cast<const xmlChar*>(nome), reinterpret_cast<const xmlChar*>(ns))
                  : xmlGetProp(n, reinterpret_cast<const xmlChar*>(nome));
  if (!v) return {};
  std::string r(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return r;
}

std::string Conteudo(const xmlNode* n) {
  xmlChar* v = xmlNodeGetContent(n);
  if (!v) return {};
  std::string r(reinterpret_cast<const char*>(v));
  xmlFree(v);
  return r;
}

const xmlNode* Filho(const xmlNode* n, const char* nome) {
  for (const xmlNode* c = n ? n->children : nullptr; c; c = c->next)
    if (E(c, nome)) return c;
  return nullptr;
}

// The text of a shared or inline string: its <t>, or the <t> of each rich-text run in order
// (phonetic runs left out).
std::string TextoRico(const xmlNode* si) {
  std::string r;
  for (const xmlNode* c = si->children; c; c = c->next) {
    if (E(c, "t")) r += Conteudo(c);
    else if (E(c, "r"))
      if (const xmlNode* t = Filho(c, "t")) r += Conteudo(t);
  }
  return r;
}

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
std::set<long long> EstilosDeData(const std::string& estilos) {
  std::set<long long> datas;
  Xml doc = LeXml(estilos);
  if (!doc) return datas;
  const xmlNode* raiz = xmlDocGetRootElement(doc.get());
  std::map<long long, std::string> codigos;
  if (const xmlNode* fmts = Filho(raiz, "numFmts"))
    for (const xmlNode* f = fmts->children; f; f = f->next)
      if (E(f, "numFmt")) codigos[Indice(Atributo(f, "numFmtId"))] = Atributo(f, "formatCode");
  if (const xmlNode* xfs = Filho(raiz, "cellXfs")) {
    long long i = 0;
    for (const xmlNode* xf = xfs->children; xf; xf = xf->next) {
      if (!E(xf, "xf")) continue;
      const long long id = Indice(Atributo(xf, "numFmtId"));
      const auto it = codigos.find(id);
      if (FormatoDeData(id, it == codigos.end() ? std::string() : it->second)) datas.insert(i);
      ++i;
    }
  }
  return datas;
}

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

std::vector<const xmlNode*> FolhasXlsx(const xmlDoc* livro) {
  std::vector<const xmlNode*> out;
  const xmlNode* folhas = Filho(xmlDocGetRootElement(const_cast<xmlDoc*>(livro)), "sheets");
  for (const xmlNode* n = folhas ? folhas->children : nullptr; n; n = n->next)
    if (E(n, "sheet")) out.push_back(n);
  return out;
}

// `folha` empty: the first sheet.
Linhas LeXlsx(const std::string& arquivo, const std::string& nomeFolha, const LimitesPlanilha& limites) {
  std::unique_ptr<void, FechaZip> zip(unzOpen64(arquivo.c_str()));
  if (!zip) throw Ilegivel(arquivo);
  Xml livro = LeXml(Parte(zip.get(), "xl/workbook.xml"));
  Xml relacoes = LeXml(Parte(zip.get(), "xl/_rels/workbook.xml.rels"));
  if (!livro || !relacoes) throw Ilegivel(arquivo);
  const xmlNode* escolhida = nullptr;
  for (const xmlNode* n : FolhasXlsx(livro.get()))
    if (nomeFolha.empty() || MesmaFolha(Atributo(n, "name"), nomeFolha)) {
      escolhida = n;
      break;
    }
  if (!escolhida && !nomeFolha.empty()) throw SemFolha(arquivo, nomeFolha);
  if (!escolhida) throw std::runtime_error("A planilha " + arquivo + " não tem nenhuma folha.");
  const std::string id = Atributo(escolhida, "id", kRelacoes);
  std::string alvo;
  for (const xmlNode* r = xmlDocGetRootElement(relacoes.get())->children; r; r = r->next)
    if (E(r, "Relationship") && Atributo(r, "Id") == id) alvo = Atributo(r, "Target");
  if (alvo.empty()) throw Ilegivel(arquivo);
  alvo = alvo.front() == '/' ? alvo.substr(1) : "xl/" + alvo;

  std::vector<std::string> compartilhados;
  if (Xml sst = LeXml(Parte(zip.get(), "xl/sharedStrings.xml")))
    for (const xmlNode* si = xmlDocGetRootElement(sst.get())->children; si; si = si->next)
      if (E(si, "si")) compartilhados.push_back(TextoRico(si));
  const std::set<long long> datas = EstilosDeData(Parte(zip.get(), "xl/styles.xml"));

  Xml folha = LeXml(Parte(zip.get(), alvo));
  if (!folha) throw Ilegivel(arquivo);
  Bloco bloco(arquivo, limites);
  const xmlNode* dados = Filho(xmlDocGetRootElement(folha.get()), "sheetData");
  long long proximaLinha = 0;
  for (const xmlNode* row = dados ? dados->children : nullptr; row; row = row->next) {
    if (!E(row, "row")) continue;
    // A row without a number, or with one that is none (zero, a sign), follows the one before.
    const long long numero = Linha(Atributo(row, "r"));
    const long long linha = numero >= 0 ? numero : proximaLinha;
    proximaLinha = std::min(kAlem, linha + 1);
    long long proximaColuna = 0;
    for (const xmlNode* c = row->children; c; c = c->next) {
      if (!E(c, "c")) continue;
      long long l = linha, coluna = proximaColuna;
      const std::string ref = Atributo(c, "r");
      if (!ref.empty() && !Referencia(ref, l, coluna)) continue;
      proximaColuna = std::min(kAlem, coluna + 1);
      const std::string t = Atributo(c, "t");
      const xmlNode* v = Filho(c, "v");
      CelulaPlanilha celula;
      if (t == "inlineStr") {
        if (const xmlNode* is = Filho(c, "is")) celula = {CelulaPlanilha::Tipo::Texto, TextoRico(is), 0};
      } else if (!v) {
        continue;
      } else if (t == "s") {
        const auto i = qv::text::LeDigitos<std::size_t>(qv::text::Apara(Conteudo(v)));
        celula = {CelulaPlanilha::Tipo::Texto, i && *i < compartilhados.size() ? compartilhados[*i] : std::string(), 0};
      } else if (t == "str" || t == "e") {
        celula = {CelulaPlanilha::Tipo::Texto, Conteudo(v), 0};
      } else if (t == "b") {
        celula = {CelulaPlanilha::Tipo::Texto, Conteudo(v) == "1" ? "VERDADEIRO" : "FALSO", 0};
      } else {
        const double n = qv::text::LeNumeroInicio(Conteudo(v)).value_or(0.0);
        std::string data;
        if (datas.count(Indice(Atributo(c, "s")))) data = DataDoNumero(n);
        if (!data.empty())
          celula = {CelulaPlanilha::Tipo::Data, std::move(data), n};
        else
          celula = {CelulaPlanilha::Tipo::Numero, qv::text::NumeroGeral(n), n};
      }
      if (celula.tipo == CelulaPlanilha::Tipo::Texto && celula.texto.empty()) continue;
      bloco.Poe(l, coluna, std::move(celula));
    }
  }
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
  Xml livro = LeXml(Parte(zip.get(), "xl/workbook.xml"));
  if (!livro) throw Ilegivel(arquivo);
  std::vector<std::string> out;
  for (const xmlNode* n : FolhasXlsx(livro.get())) out.push_back(Atributo(n, "name"));
  return out;
}

int FolhaAtivaPlanilha(const std::string& arquivo) {
  using namespace planilha_detail;
  if (!Xlsx(arquivo)) return -1;
  std::unique_ptr<void, FechaZip> zip(unzOpen64(arquivo.c_str()));
  if (!zip) throw Ilegivel(arquivo);
  Xml livro = LeXml(Parte(zip.get(), "xl/workbook.xml"));
  if (!livro) throw Ilegivel(arquivo);
  const xmlNode* vistas = Filho(xmlDocGetRootElement(livro.get()), "bookViews");
  const xmlNode* vista = vistas ? Filho(vistas, "workbookView") : nullptr;
  const std::string ativa = vista ? Atributo(vista, "activeTab") : std::string();
  const long long indice = Indice(ativa);
  return indice >= 0 && indice <= std::numeric_limits<int>::max() ? static_cast<int>(indice) : 0;
}

}  // namespace report
