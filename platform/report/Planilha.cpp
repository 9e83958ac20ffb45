#include "platform/report/Planilha.h"

#include "platform/text/Numero.h"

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
  while ((lidos = unzReadCurrentFile(zip, bloco, sizeof bloco)) > 0) dados.append(bloco, static_cast<std::size_t>(lidos));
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
bool FormatoDeData(int id, const std::string& codigo) {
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
std::set<int> EstilosDeData(const std::string& estilos) {
  std::set<int> datas;
  Xml doc = LeXml(estilos);
  if (!doc) return datas;
  const xmlNode* raiz = xmlDocGetRootElement(doc.get());
  std::map<int, std::string> codigos;
  if (const xmlNode* fmts = Filho(raiz, "numFmts"))
    for (const xmlNode* f = fmts->children; f; f = f->next)
      if (E(f, "numFmt")) codigos[std::atoi(Atributo(f, "numFmtId").c_str())] = Atributo(f, "formatCode");
  if (const xmlNode* xfs = Filho(raiz, "cellXfs")) {
    int i = 0;
    for (const xmlNode* xf = xfs->children; xf; xf = xf->next) {
      if (!E(xf, "xf")) continue;
      const int id = std::atoi(Atributo(xf, "numFmtId").c_str());
      const auto it = codigos.find(id);
      if (FormatoDeData(id, it == codigos.end() ? std::string() : it->second)) datas.insert(i);
      ++i;
    }
  }
  return datas;
}

// "AB12" → column 27 (0-based 27), row 11 (0-based).
bool Referencia(const std::string& ref, int& linha, int& coluna) {
  std::size_t i = 0;
  coluna = 0;
  while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z') coluna = coluna * 26 + (ref[i++] - 'A' + 1);
  if (i == 0 || i == ref.size()) return false;
  linha = std::atoi(ref.c_str() + i) - 1;
  --coluna;
  return linha >= 0 && coluna >= 0;
}

// Excel counts days from 30/12/1899 (the 1900 system's leap-day slip falls before March 1900).
std::string DataDoNumero(double serial) {
  const QDate d = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(serial)));
  return d.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

void Poe(Linhas& linhas, int linha, int coluna, CelulaPlanilha c) {
  if (linhas.size() <= static_cast<std::size_t>(linha)) linhas.resize(static_cast<std::size_t>(linha) + 1);
  auto& l = linhas[static_cast<std::size_t>(linha)];
  if (l.size() <= static_cast<std::size_t>(coluna)) l.resize(static_cast<std::size_t>(coluna) + 1);
  l[static_cast<std::size_t>(coluna)] = std::move(c);
}

// Every row as wide as the widest: the block from A1 to the last used cell.
void Retangulo(Linhas& linhas) {
  std::size_t largura = 0;
  for (const auto& l : linhas) largura = std::max(largura, l.size());
  for (auto& l : linhas) l.resize(largura);
}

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
Linhas LeXlsx(const std::string& arquivo, const std::string& nomeFolha) {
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
  const std::set<int> datas = EstilosDeData(Parte(zip.get(), "xl/styles.xml"));

  Xml folha = LeXml(Parte(zip.get(), alvo));
  if (!folha) throw Ilegivel(arquivo);
  Linhas linhas;
  const xmlNode* dados = Filho(xmlDocGetRootElement(folha.get()), "sheetData");
  int proximaLinha = 0;
  for (const xmlNode* row = dados ? dados->children : nullptr; row; row = row->next) {
    if (!E(row, "row")) continue;
    const std::string r = Atributo(row, "r");
    const int linha = r.empty() ? proximaLinha : std::atoi(r.c_str()) - 1;
    proximaLinha = linha + 1;
    int proximaColuna = 0;
    for (const xmlNode* c = row->children; c; c = c->next) {
      if (!E(c, "c")) continue;
      int l = linha, coluna = proximaColuna;
      const std::string ref = Atributo(c, "r");
      if (!ref.empty() && !Referencia(ref, l, coluna)) continue;
      proximaColuna = coluna + 1;
      const std::string t = Atributo(c, "t");
      const xmlNode* v = Filho(c, "v");
      CelulaPlanilha celula;
      if (t == "inlineStr") {
        if (const xmlNode* is = Filho(c, "is")) celula = {CelulaPlanilha::Tipo::Texto, TextoRico(is), 0};
      } else if (!v) {
        continue;
      } else if (t == "s") {
        const auto i = static_cast<std::size_t>(std::atoi(Conteudo(v).c_str()));
        celula = {CelulaPlanilha::Tipo::Texto, i < compartilhados.size() ? compartilhados[i] : std::string(), 0};
      } else if (t == "str" || t == "e") {
        celula = {CelulaPlanilha::Tipo::Texto, Conteudo(v), 0};
      } else if (t == "b") {
        celula = {CelulaPlanilha::Tipo::Texto, Conteudo(v) == "1" ? "VERDADEIRO" : "FALSO", 0};
      } else {
        const double n = qv::text::LeNumeroInicio(Conteudo(v)).value_or(0.0);
        const std::string s = Atributo(c, "s");
        if (!s.empty() && datas.count(std::atoi(s.c_str())))
          celula = {CelulaPlanilha::Tipo::Data, DataDoNumero(n), n};
        else
          celula = {CelulaPlanilha::Tipo::Numero, qv::text::NumeroGeral(n), n};
      }
      if (celula.tipo == CelulaPlanilha::Tipo::Texto && celula.texto.empty()) continue;
      Poe(linhas, l, coluna, std::move(celula));
    }
  }
  Retangulo(linhas);
  return linhas;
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

Linhas LeXls(const std::string& arquivo, const std::string& folha) {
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
  Linhas linhas;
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
      Poe(linhas, static_cast<int>(l), c, std::move(celula));
    }
  Retangulo(linhas);
  return linhas;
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

std::vector<std::vector<CelulaPlanilha>> LePlanilha(const std::string& arquivo) { return LePlanilha(arquivo, {}); }

std::vector<std::vector<CelulaPlanilha>> LePlanilha(const std::string& arquivo, const std::string& folha) {
  using namespace planilha_detail;
  return Xlsx(arquivo) ? LeXlsx(arquivo, folha) : LeXls(arquivo, folha);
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
  return ativa.empty() ? 0 : std::atoi(ativa.c_str());
}

}  // namespace report
