// The reader: record tables with their widths, the routing of each register of a file, the origin
// prefixes of participant and item codes, the establishment groups and the receipts without
// contribution.

#include "taxfiles/unifier/UnificadorSpedContribuicoes.h"

#include "platform/data/Utf8.h"
#include "platform/text/Efd.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <set>
#include <utility>

namespace qv::taxfiles::unifier {

namespace {

// Turns the bytes of each file into UTF-8 lines and sorts them into the tables and groups from
// which the unified file is written. LeArquivoSped passes the lines one by one to Roteia, which
// picks the destination by register and puts AA or BB before participant and item codes, so that
// equal codes of the two files do not clash. Lines must come in file order: the current
// establishment, receipt group and parent credit are remembered from one line to the next. Once
// both files are read, JuntaGruposD brings the transport documents together, and the two Confere
// methods look for repeated or conflicting codes before writing.
struct Coluna {
  const char* nome;
  std::size_t largura;
};
using Colunas = std::vector<Coluna>;

Colunas Valores(std::initializer_list<const char*> nomes, std::size_t largura = 20) {
  Colunas c;
  for (const char* n : nomes) c.push_back({n, largura});
  return c;
}

// The first list is taken by value, so the shared REG column passed to it below is not changed.
Colunas Junta(Colunas a, const Colunas& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The columns of each register the unifier keeps, in layout order, with the widths it stores.
const std::map<std::string, Colunas, std::less<>>& Leiaute() {
  // Built once, on the first call, and kept until the program ends, so references to its column
  // lists stay valid.
  static const std::map<std::string, Colunas, std::less<>> t = [] {
    std::map<std::string, Colunas, std::less<>> m;
    // REG opens each list, so a column's index is its field number less one: r[1] is field 2 of
    // the line.
    const Colunas reg = {{"REG", 4}};
    m["0000"] = Junta(reg, {{"COD_VER", 3}, {"TIPO_ESCRIT", 1}, {"IND_SIT_ESP", 1}, {"NUM_REC_ANTERIOR", 41},
                            {"DT_INI", 8}, {"DT_FIN", 8}, {"NOME", 100}, {"CNPJ", 14}, {"UF", 2}, {"COD_MUN", 7},
                            {"SUFRAMA", 9}, {"IND_NAT_PJ", 2}, {"IND_ATIV", 1}});
    m["0001"] = Junta(reg, {{"IND_MOV", 1}});
    m["0100"] = Junta(reg, {{"NOME", 100}, {"CPF", 11}, {"CRC", 15}, {"CNPJ", 14}, {"CEP", 8}, {"END", 60},
                            {"NUM", 60}, {"COMPL", 60}, {"BAIRRO", 60}, {"FONE", 11}, {"FAX", 11}, {"EMAIL", 100},
                            {"COD_MUN", 7}});
    m["0110"] = Junta(reg, {{"COD_INC_TRIB", 1}, {"IND_APRO_CRED", 1}, {"COD_TIPO_CONT", 1}, {"IND_REG_CUM", 1}});
    m["0140"] = Junta(reg, {{"COD_EST", 60}, {"NOME", 100}, {"CNPJ", 14}, {"UF", 2}, {"IE", 14}, {"COD_MUN", 7},
                            {"IM", 100}, {"SUFRAMA", 9}});
    m["0150"] = Junta(reg, {{"COD_PART", 60}, {"NOME", 100}, {"COD_PAIS", 5}, {"CNPJ", 14}, {"CPF", 11}, {"IE", 14},
                            {"COD_MUN", 7}, {"SUFRAMA", 9}, {"END", 60}, {"NUM", 60}, {"COMPL", 60}, {"BAIRRO", 60}});
    m["0190"] = Junta(reg, {{"UNID", 6}, {"DESCR", 200}});
    m["0200"] = Junta(reg, {{"COD_ITEM", 60}, {"DESCR_ITEM", 100}, {"COD_BARRA", 50}, {"COD_ANT_ITEM", 60},
                            {"UNID_INV", 6}, {"TIPO_ITEM", 2}, {"COD_NCM", 8}, {"EX_IPI", 3}, {"COD_GEN", 2},
                            {"COD_LST", 4}, {"ALIQ_ICMS", 6}});
    m["0400"] = Junta(reg, {{"COD_NAT", 10}, {"DESCR_NAT", 255}});
    m["0450"] = Junta(reg, {{"COD_INF", 6}, {"TXT", 255}});
    m["0500"] = Junta(reg, {{"DT_ALT", 8}, {"COD_NAT_CC", 2}, {"IND_CTA", 1}, {"NIVEL", 5}, {"COD_CTA", 255},
                            {"NOME_CTA", 60}, {"COD_CTA_REF", 60}, {"CNPJ_EST", 14}});
    for (const char* a : {"A001", "M001"}) m[a] = Junta(reg, {{"IND_MOV", 1}});
    for (const char* a : {"C001", "D001", "F001"}) m[a] = Junta(reg, {{"IND_MOV", 60}});
    m["M100"] = Junta(reg, {{"COD_CRED", 3}, {"IND_CRED_ORI", 1}, {"VL_BC_PIS", 60}, {"ALIQ_PIS", 20},
                            {"QUANT_BC_PIS", 60}, {"ALIQ_PIS_QUANT", 20}, {"VL_CRED", 20}, {"VL_AJUS_ACRES", 20},
                            {"VL_AJUS_REDUC", 20}, {"VL_CRED_DIF", 20}, {"VL_CRED_DISP", 20}, {"IND_DESC_CRED", 1},
                            {"VL_CRED_DESC", 20}, {"SLD_CRED", 20}});
    m["M500"] = Junta(reg, {{"COD_CRED", 3}, {"IND_CRED_ORI", 1}, {"VL_BC_COFINS", 20}, {"ALIQ_COFINS", 20},
                            {"QUANT_BC_COFINS", 20}, {"ALIQ_COFINS_QUANT", 20}, {"VL_CRED", 20}, {"VL_AJUS_ACRES", 20},
                            {"VL_AJUS_REDUC", 20}, {"VL_CRED_DIFER", 20}, {"VL_CRED_DISP", 20}, {"IND_DESC_CRED", 1},
                            {"VL_CRED_DESC", 20}, {"SLD_CRED", 20}});
    // DESC_CRED is a description of 60 in the layout: kept whole.
    m["M105"] = Junta(Junta(reg, {{"NAT_BC_CRED", 2}, {"CST_PIS", 2}}),
                      Junta(Valores({"VL_BC_PIS_TOT", "VL_BC_PIS_CUM", "VL_BC_PIS_NC", "VL_BC_PIS", "QUANT_BC_PIS_TOT",
                                     "QUANT_BC_PIS"}),
                            {{"DESC_CRED", 60}}));
    m["M505"] = Junta(Junta(reg, {{"NAT_BC_CRED", 2}, {"CST_COFINS", 2}}),
                      Junta(Valores({"VL_BC_COFINS_TOT", "VL_BC_COFINS_CUM", "VL_BC_COFINS_NC", "VL_BC_COFINS",
                                     "QUANT_BC_COFINS_TOT", "QUANT_BC_COFINS"}),
                            {{"DESC_CRED", 60}}));
    // One list serves M200 and M600, which lets Apura use the same column names for both
    // contributions.
    const Colunas apuracao =
        Valores({"VL_TOT_CONT_NC_PER", "VL_TOT_CRED_DESC", "VL_TOT_CRED_DESC_ANT", "VL_TOT_CONT_NC_DEV", "VL_RET_NC",
                 "VL_OUT_DED_NC", "VL_CONT_NC_REC", "VL_TOT_CONT_CUM_PER", "VL_RET_CUM", "VL_OUT_DED_CUM",
                 "VL_CONT_CUM_REC", "VL_TOT_CONT_REC"});
    m["M200"] = Junta(reg, apuracao);
    m["M600"] = Junta(reg, apuracao);
    m["M205"] = Junta(reg, {{"NUM_CAMPO", 2}, {"COD_REC", 6}, {"VL_DEBITO", 20}});
    // Copies M205, so it has to come after it.
    m["M605"] = m["M205"];
    m["M210"] = Junta(Junta(reg, {{"COD_CONT", 2}}),
                      Valores({"VL_REC_BRT", "VL_BC_CONT", "VL_AJUS_ACRES_BC_PIS", "VL_AJUS_REDUC_BC_PIS",
                               "VL_BC_CONT_AJUS", "ALIQ_PIS", "QUANT_BC_PIS", "ALIQ_PIS_QUANT", "VL_CONT_APUR",
                               "VL_AJUS_ACRES", "VL_AJUS_REDUC", "VL_CONT_DIFER", "VL_CONT_DIFER_ANT", "VL_CONT_PER"}));
    m["M610"] = Junta(Junta(reg, {{"COD_CONT", 2}}),
                      Valores({"VL_REC_BRT", "VL_BC_CONT", "VL_AJUS_ACRES_BC_COFINS", "VL_AJUS_REDUC_BC_COFINS",
                               "VL_BC_CONT_AJUS", "ALIQ_COFINS", "QUANT_BC_COFINS", "ALIQ_COFINS_QUANT",
                               "VL_CONT_APUR", "VL_AJUS_ACRES", "VL_AJUS_REDUC", "VL_CONT_DIFER", "VL_CONT_DIFER_ANT",
                               "VL_CONT_PER"}));
    return m;
  }();
  return t;
}

const Colunas& ColunasDe(std::string_view reg) {
  const auto it = Leiaute().find(reg);
  // A logic_error, not an EUnificacao: it points to a register missing from Leiaute(), not to a
  // mistake in the user's file.
  if (it == Leiaute().end()) throw std::logic_error("registro sem tabela no unificador: " + std::string(reg));
  return it->second;
}

bool Um(std::string_view v, std::initializer_list<std::string_view> de) {
  return std::find(de.begin(), de.end(), v) != de.end();
}

// The closings and block 9 are rebuilt, and the openings of the blocks the unified file writes
// empty carry nothing: none of them is a loss.
bool Reconstruido(std::string_view reg) {
  return Um(reg, {"0990", "A990", "C990", "D990", "F990", "I990", "M990", "P990", "1990", "9001", "9900", "9990",
                  "9999", "I001", "P001", "1001"});
}

void DecodificaUtf16(std::string_view b, bool bigEndian, std::string& saida) {
  // Reads two bytes at a time; a single byte left at the end is ignored.
  for (std::size_t i = 0; i + 1 < b.size(); i += 2) {
    auto unidade = [&](std::size_t k) {
      const auto a = static_cast<unsigned char>(b[k]), c = static_cast<unsigned char>(b[k + 1]);
      // The bytes E7 00 in little-endian order and 00 E7 in big-endian order both give U+00E7.
      return static_cast<char32_t>(bigEndian ? (a << 8) | c : (c << 8) | a);
    };
    char32_t u = unidade(i);
    if (u >= 0xD800 && u <= 0xDBFF && i + 3 < b.size()) {
      const char32_t baixo = unidade(i + 2);
      if (baixo >= 0xDC00 && baixo <= 0xDFFF) {
        // Joins a surrogate pair into one character: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. The extra step then skips the second half. A half without its partner is passed
        // on as it is.
        u = 0x10000 + ((u - 0xD800) << 10) + (baixo - 0xDC00);
        i += 2;
      }
    }
    data::utf8::Append(saida, u);
  }
}

}  // namespace

// ---- tables ----

TTabelaRegistro::TTabelaRegistro(std::string reg) : reg_(std::move(reg)) {}

std::size_t TTabelaRegistro::Colunas() const { return ColunasDe(reg_).size(); }

// Compares names exactly and throws for one the register lacks, so a misspelled column shows up at
// once instead of reading another field.
std::size_t TTabelaRegistro::Coluna(std::string_view nome) const {
  const auto& c = ColunasDe(reg_);
  for (std::size_t i = 0; i < c.size(); ++i)
    if (nome == c[i].nome) return i;
  throw std::logic_error("o registro " + reg_ + " não tem o campo " + std::string(nome));
}

void TTabelaRegistro::Acrescenta(TRegistro registro, std::string pai) {
  const auto& c = ColunasDe(reg_);
  // A short line is filled up with empty fields and surplus fields are dropped. Each stored record
  // thus has all its columns, which code using r[1] or Valor relies on.
  registro.resize(c.size());
  for (std::size_t i = 0; i < c.size(); ++i) registro[i] = data::utf8::Truncate(registro[i], c[i].largura);
  registros_.push_back(std::move(registro));
  // Parents sit in a list of their own, at the same index as their record, so both lists must grow
  // and shrink together.
  pais_.push_back(std::move(pai));
  atual_ = static_cast<long>(registros_.size()) - 1;
}

// Uses the parent held by the table itself; details whose parent is known to the caller go through
// Acrescenta.
void TTabelaRegistro::GravaRegistro(std::string_view linha) { Acrescenta(text::efd::Campos(linha), pai_); }

void TTabelaRegistro::Remove(std::size_t registro) {
  registros_.erase(registros_.begin() + static_cast<long>(registro));
  pais_.erase(pais_.begin() + static_cast<long>(registro));
  // The last record becomes the current one, or -1 when none is left. References taken from the
  // table before the removal can no longer be used.
  atual_ = static_cast<long>(registros_.size()) - 1;
}

// Gives access to the stored text itself, so writing to it changes the record. The reference holds
// until a record is added or removed.
std::string& TTabelaRegistro::Valor(std::size_t registro, std::string_view coluna) {
  return registros_.at(registro)[Coluna(coluna)];
}

const std::string& TTabelaRegistro::Valor(std::size_t registro, std::string_view coluna) const {
  return registros_.at(registro)[Coluna(coluna)];
}

void TTabelaRegistro::Limpa() {
  registros_.clear();
  pais_.clear();
  atual_ = -1;
}

// ---- lines and fields ----

std::vector<std::string> LinhasDoArquivo(std::string_view bytes) {
  std::string texto;
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    texto = bytes.substr(3);
  } else if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") {
    // The first byte of the mark tells the byte order: FE first means big-endian.
    DecodificaUtf16(bytes.substr(2), bytes[0] == '\xFE', texto);
  } else {
    // Without a byte order mark the file is read as Windows-1252, the encoding UnificaSped also
    // writes.
    texto = text::Windows1252ParaUtf8(bytes);
  }
  std::vector<std::string> linhas;
  std::size_t inicio = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] != '\r' && texto[i] != '\n') continue;
    linhas.emplace_back(texto, inicio, i - inicio);
    // CR LF counts as one ending, while CR or LF alone also ends a line: "A\r\nB\nC" gives three
    // lines. Blank lines are kept here and skipped by Roteia.
    if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
    inicio = i + 1;
  }
  // Keeps a last line that has no ending; a file that does end in one gets no extra empty line.
  if (inicio < texto.size()) linhas.emplace_back(texto, inicio);
  return linhas;
}

// With prefix AA and field 2, "|0200|X1|Y|" has its second bar at position 5, so the field starts
// at 6 and the result is "|0200|AAX1|Y|".
std::string PrefixaCampo(std::string_view linha, std::string_view prefixo, int n) {
  // Field n lies between the n-th and the (n+1)-th "|"; the rest of the line stays byte for byte.
  std::size_t inicio = std::string_view::npos, p = 0;
  for (int k = 0; k < n; ++k) {
    p = linha.find('|', k == 0 ? 0 : p + 1);
    // A line with fewer than n bars has no such field and is returned unchanged.
    if (p == std::string_view::npos) return std::string(linha);
  }
  inicio = p + 1;
  std::size_t fim = linha.find('|', inicio);
  if (fim == std::string_view::npos) fim = linha.size();
  // The cut comes after the prefix, so a code of 60 characters loses its last two. Codes in the
  // documents are cut in the same way and still match their 0150 or 0200 record; ConfereCodigos
  // finds those that become equal.
  const std::string novo = data::utf8::Truncate(std::string(prefixo) + std::string(linha.substr(inicio, fim - inicio)), 60);
  return std::string(linha.substr(0, inicio)) + novo + std::string(linha.substr(fim));
}

void AdicionaLinhaPorChave(TGrupos& grupos, const std::string& chave, std::string linha) {
  grupos[chave].push_back(std::move(linha));
}

// The lines are copied and the source stays filled, so running this twice would double the
// documents. Lines can only join an establishment that already has a group, otherwise they would
// have no D010 above them.
void JuntaGrupos(const TGrupos& origem, TGrupos& destino) {
  for (const auto& [chave, linhas] : origem) {
    const auto it = destino.find(chave);
    if (it == destino.end())
      throw EUnificacao("O estabelecimento de CNPJ " + chave +
                        " tem documentos de transporte (D200 ou D500) sem o seu registro D010.");
    it->second.insert(it->second.end(), linhas.begin(), linhas.end());
  }
}

void DescarregaGrupos(std::vector<std::string>& lista, const TGrupos& grupos) {
  for (const auto& [chave, linhas] : grupos) lista.insert(lista.end(), linhas.begin(), linhas.end());
}

// ---- the unifier's reading ----

TUnificadorSpedContribuicoes::TUnificadorSpedContribuicoes() {
  // The key is the register followed by the origin, so "M100U" is the unified M100 table.
  for (const auto& [reg, colunas] : Leiaute())
    for (char o : {'M', 'F', 'U'}) tabelas_.emplace(reg + o, TTabelaRegistro(reg));
  // Created up front because GeraLinhas and Grupos read them with at(), which throws for a missing
  // name even when there is simply nothing to write.
  for (const char* g : {"A100PorCnpj", "C100PorCnpj", "D100PorCnpj", "D200PorCnpj", "D500PorCnpj", "M400M410PorCst",
                        "M800M810PorCst"})
    grupos_[g];
}

TTabelaRegistro& TUnificadorSpedContribuicoes::Tabela(const std::string& reg, char origem) {
  const auto it = tabelas_.find(reg + origem);
  if (it == tabelas_.end()) throw std::logic_error("registro sem tabela no unificador: " + reg);
  return it->second;
}

const TGrupos& TUnificadorSpedContribuicoes::Grupos(const std::string& nome) const { return grupos_.at(nome); }

void TUnificadorSpedContribuicoes::LimpaDataSets() {
  for (auto& [nome, t] : tabelas_) t.Limpa();
  // Empties each group but leaves its name in place, for the same at() calls.
  for (auto& [nome, g] : grupos_) g.clear();
  naoUnificados_.clear();
  temI001_ = false;
  cnpjAtual_.clear();
  chave400_.clear();
  chave800_.clear();
  paiM105_.clear();
  paiM505_.clear();
}

void TUnificadorSpedContribuicoes::LeArquivoSped(const std::vector<std::string>& linhas, char origem) {
  // Decides the prefix, the tables that receive the lines and the file named in error messages, so
  // it must be set before the first line is routed.
  origem_ = origem;
  // What one file set never reaches into the other: its establishment, its receipt groups, its credits.
  cnpjAtual_.clear();
  chave400_.clear();
  chave800_.clear();
  paiM105_.clear();
  paiM505_.clear();
  for (const auto& linha : linhas) Roteia(linha);
}

void TUnificadorSpedContribuicoes::GravaAbertura(const std::string& reg, const std::string& linha) {
  // Both files write to the unified table here, unlike the other block 0 and block M records,
  // which are kept by origin.
  auto& t = Tabela(reg, 'U');
  if (t.Registros().empty()) {
    t.GravaRegistro(linha);
    return;
  }
  // One block with data in either file makes the unified block one with data.
  std::string& indMov = t.Valor(0, "IND_MOV");
  // Once the indicator is "0" it stays. "1" from the head office and "0" from the branch give "0",
  // and so does the reverse order.
  if (indMov != "0") indMov = data::utf8::Truncate(text::efd::RetornaCampo(linha, 2), 1);
}

void TUnificadorSpedContribuicoes::EscreveRegistroM4xx(TGrupos& grupos, std::string& chave, const std::string& linha,
                                                        const char* pai) {
  using text::efd::Campos;
  auto campos = Campos(linha);
  // Fields 2 to 4 are read below without a test, so a short line is filled up first.
  campos.resize(std::max<std::size_t>(campos.size(), 4));
  auto monta = [](const std::vector<std::string>& c) {
    std::string l = "|";
    for (const auto& v : c) l += v + "|";
    return l;
  };
  if (campos[0] == pai) {
    // The caller's variable remembers the group for the child lines that follow. Fields "04" and
    // "10" under M400 give "M4000410".
    chave = std::string(pai) + campos[1] + campos[3];
    if (!grupos.count(chave)) {
      // The parent starts at zero because each child adds its amount to it further down; keeping
      // the file's own total would count it twice. A parent already seen only makes its group
      // current again.
      campos[2] = "0,00";
      grupos[chave].push_back(monta(campos));
    }
    return;
  }
  // A child has no group until a parent was read. LeArquivoSped empties the key for each file, so
  // a branch child cannot fall under a head office parent.
  if (chave.empty())
    throw EUnificacao("O registro " + campos[0] + " do arquivo da " + (origem_ == 'M' ? "matriz" : "filial") +
                      " vem antes de qualquer registro " + pai + " do arquivo.");
  auto& grupo = grupos[chave];
  const std::string filho = campos[0] + campos[1] + campos[3];
  std::vector<std::size_t> iguais;
  // Index 0 is the parent line, so the search for equal children starts at 1.
  for (std::size_t i = 1; i < grupo.size(); ++i) {
    const auto c = Campos(grupo[i]);
    if (c.size() >= 4 && c[0] + c[1] + c[3] == filho) iguais.push_back(i);
  }
  data::Currency soma = LeValor(campos[2]);
  if (!iguais.empty()) {
    for (auto it = iguais.rbegin(); it != iguais.rend(); ++it) {
      soma += LeValor(text::efd::RetornaCampo(grupo[*it], 3));
      // Goes from the highest index down, so the remaining positions stay right after each
      // removal.
      grupo.erase(grupo.begin() + static_cast<long>(*it));
    }
    auto novo = campos;
    novo[2] = EscreveValor(soma);
    grupo.push_back(monta(novo));
  } else {
    // The first child of its kind is kept as it came; only a summed one is rebuilt from its
    // fields.
    grupo.push_back(linha);
  }
  auto cabeca = Campos(grupo.front());
  // Adds the amount of this line, not the sum. With 100 already there and 50 arriving, the child
  // becomes 150 and so does the parent; adding the child's sum would make the parent 250.
  cabeca[2] = EscreveValor(LeValor(cabeca[2]) + LeValor(campos[2]));
  grupo.front() = monta(cabeca);
}

void TUnificadorSpedContribuicoes::Roteia(const std::string& linha) {
  using text::efd::RetornaCampo;
  const std::string reg = RetornaCampo(linha, 1);
  // Blank lines and lines without a register are skipped and not counted as left out.
  if (reg.empty()) return;
  const std::string prefixo = origem_ == 'M' ? "AA" : "BB";
  auto prefixaParticipante = [&](std::initializer_list<std::string_view> situacoes) {
    const std::string part = RetornaCampo(linha, 4);
    // The situation is field 5 in block A and field 6 in blocks C and D. For the situations
    // listed, and when there is no participant, the line stays as it was.
    if (part.empty() || Um(RetornaCampo(linha, 6 - (reg[0] == 'A' ? 1 : 0)), situacoes)) return linha;
    return PrefixaCampo(linha, prefixo, 4);
  };

  if (Um(reg, {"0000", "0001", "0100", "0110", "0190", "0400", "0450", "0500"})) {
    // These go in without a prefix. For 0190, 0400 and 0450 this means a code may occur in both
    // files, which ConfereBloco0Unico sorts out later.
    Tabela(reg, origem_).GravaRegistro(linha);
  } else if (reg == "0140") {
    // The block A documents are grouped under this CNPJ, while C010 and D010 set their own.
    cnpjAtual_ = RetornaCampo(linha, 4);
    Tabela(reg, origem_).GravaRegistro(linha);
  } else if (reg == "0150" || reg == "0200") {
    Tabela(reg, origem_).GravaRegistro(PrefixaCampo(linha, prefixo, 2));
  } else if (Um(reg, {"A001", "C001", "D001", "F001", "M001"})) {
    GravaAbertura(reg, linha);
  } else if (reg == "A010") {
    // The prefix in the key keeps the block A documents of the two files in separate groups, even
    // for an equal CNPJ.
    AdicionaLinhaPorChave(grupos_["A100PorCnpj"], prefixo + cnpjAtual_, linha);
  } else if (reg == "A100") {
    AdicionaLinhaPorChave(grupos_["A100PorCnpj"], prefixo + cnpjAtual_, prefixaParticipante({"02", "03", "04", "05"}));
  } else if (reg == "A170") {
    // The item code is field 3 here; it gets the same prefix as its 0200 record so that the two
    // still match.
    AdicionaLinhaPorChave(grupos_["A100PorCnpj"], prefixo + cnpjAtual_, PrefixaCampo(linha, prefixo, 3));
  } else if (reg == "C010" || reg == "D010") {
    cnpjAtual_ = RetornaCampo(linha, 2);
    auto& g = grupos_[reg == "C010" ? "C100PorCnpj" : "D100PorCnpj"];
    // The opening line is stored once per CNPJ; if the establishment appears again, its documents
    // join the same group.
    if (!g.count(cnpjAtual_)) g[cnpjAtual_].push_back(linha);
  } else if (reg == "C100") {
    AdicionaLinhaPorChave(grupos_["C100PorCnpj"], cnpjAtual_, prefixaParticipante({"02", "03", "04", "05"}));
  } else if (reg == "C170") {
    AdicionaLinhaPorChave(grupos_["C100PorCnpj"], cnpjAtual_, PrefixaCampo(linha, prefixo, 3));
  } else if (reg == "C175" || reg == "C800" || reg == "C860") {
    AdicionaLinhaPorChave(grupos_["C100PorCnpj"], cnpjAtual_, linha);
  } else if (reg == "C810" || reg == "C820") {
    // The CF-e's lines go with their establishment's documents; a COD_ITEM (field 4) names a 0200 item,
    // prefixed as the notes' items are (the server's files leave it empty).
    AdicionaLinhaPorChave(grupos_["C100PorCnpj"], cnpjAtual_,
                          RetornaCampo(linha, 4).empty() ? linha : PrefixaCampo(linha, prefixo, 4));
  } else if (reg == "C870" || reg == "C880") {
    // The CF-e's day summed by equipment: its COD_ITEM is field 2.
    AdicionaLinhaPorChave(grupos_["C100PorCnpj"], cnpjAtual_,
                          RetornaCampo(linha, 2).empty() ? linha : PrefixaCampo(linha, prefixo, 2));
  } else if (reg == "D100") {
    AdicionaLinhaPorChave(grupos_["D100PorCnpj"], cnpjAtual_, prefixaParticipante({"02", "08"}));
  } else if (reg == "D101" || reg == "D105") {
    AdicionaLinhaPorChave(grupos_["D100PorCnpj"], cnpjAtual_, linha);
  } else if (Um(reg, {"D200", "D201", "D205"})) {
    // Held apart until JuntaGruposD, so that they follow all D100 documents of the establishment
    // and do not mix with them.
    AdicionaLinhaPorChave(grupos_["D200PorCnpj"], cnpjAtual_, linha);
  } else if (reg == "D500") {
    AdicionaLinhaPorChave(grupos_["D500PorCnpj"], cnpjAtual_, prefixaParticipante({"02", "08"}));
  } else if (reg == "M100" || reg == "M500") {
    auto& t = Tabela(reg, origem_);
    t.GravaRegistro(linha);
    // The key is read from the stored record, after filling and cutting, since GeraLinhas builds
    // its own from the same stored values. A short line also has these fields there.
    const auto& r = t.Registros().back();
    std::string chave(text::Apara(r[1]));
    if (reg == "M100") {
      // An M100 is identified by credit code and origin, as in "101|0", an M500 by its code alone,
      // in line with the keys used in the block M merge.
      paiM105_ = chave + "|" + std::string(text::Apara(r[2]));
    } else {
      paiM505_ = chave;
    }
  } else if (reg == "M105" || reg == "M505") {
    auto& t = Tabela(reg, origem_);
    // The detail itself does not name its credit, so it takes the key of the last M100 or M500
    // read.
    t.Acrescenta(text::efd::Campos(linha), reg == "M105" ? paiM105_ : paiM505_);
  } else if (Um(reg, {"M200", "M205", "M210", "M600", "M605", "M610"})) {
    Tabela(reg, origem_).GravaRegistro(linha);
  } else if (reg == "M400" || reg == "M410") {
    EscreveRegistroM4xx(grupos_["M400M410PorCst"], chave400_, linha, "M400");
  } else if (reg == "M800" || reg == "M810") {
    EscreveRegistroM4xx(grupos_["M800M810PorCst"], chave800_, linha, "M800");
  } else if (reg == "I001") {
    // The head office's file alone decides whether the unified file has a block I.
    if (origem_ == 'M') temI001_ = true;
  } else if (!Reconstruido(reg)) {
    // Counted by register, so that UnificaSped can tell the user what would be missing before
    // anything is written.
    ++naoUnificados_[reg];
  }
}

void TUnificadorSpedContribuicoes::JuntaGruposD() {
  // D200 is joined before D500, which gives each establishment D100, D200 and D500 documents in
  // that order.
  JuntaGrupos(grupos_["D200PorCnpj"], grupos_["D100PorCnpj"]);
  JuntaGrupos(grupos_["D500PorCnpj"], grupos_["D100PorCnpj"]);
}

std::string TUnificadorSpedContribuicoes::ListaNaoUnificados() const {
  std::string s;
  // Gives a text such as "C500 (3), F100 (12)", in the order of the map.
  for (const auto& [reg, n] : naoUnificados_) s += (s.empty() ? "" : ", ") + reg + " (" + std::to_string(n) + ")";
  return s;
}

void TUnificadorSpedContribuicoes::ConfereCodigos() {
  for (const char* reg : {"0150", "0200"}) {
    for (char o : {'M', 'F'}) {
      // A new set for each file and register: the prefixes already keep the two files apart, so a
      // repeat can only arise within one.
      std::set<std::string> vistos;
      for (const auto& r : Tabela(reg, o).Registros())
        if (!vistos.insert(r[1]).second)
          throw EUnificacao(std::string("O código ") + (reg[2] == '5' ? "de participante" : "de item") + " \"" + r[1] +
                            "\" repete-se no arquivo da " + (o == 'M' ? "matriz" : "filial") +
                            " depois de receber o prefixo da origem e ser limitado a 60 caracteres.");
    }
  }
}

void TUnificadorSpedContribuicoes::ConfereBloco0Unico(const std::string& reg, const std::string& coluna) {
  // One record per key: equal ones are written once, the head office's where it stands.
  std::map<std::string, TRegistro> vistos;
  for (char o : {'M', 'F'}) {
    auto& t = Tabela(reg, o);
    const std::size_t c = t.Coluna(coluna);
    // The index moves on only when a record is kept, because a removal brings the next record to
    // the same place.
    for (std::size_t i = 0; i < t.Registros().size();) {
      const auto& r = t.Registros()[i];
      // The map holds a copy of the record, as a reference into the table would not survive a
      // removal.
      const auto [it, novo] = vistos.emplace(r[c], r);
      if (novo) {
        ++i;
      } else if (it->second == r) {
        // Equal means equal in all stored columns, after the cut to their widths; a repeat inside
        // one file is removed as well.
        t.Remove(i);
      } else {
        throw EUnificacao("O registro " + reg + " de código \"" + r[c] +
                          "\" tem conteúdos diferentes nos arquivos da matriz e da filial; corrija um deles para "
                          "unificar.");
      }
    }
  }
}

}  // namespace qv::taxfiles::unifier
