#include "server/tabelas/TabelasOficiais.h"

#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"
#include "platform/text/Arquivo.h"
#include "platform/text/DocumentosCClassTrib.h"
#include "platform/text/JsonExterno.h"
#include "platform/text/Texto.h"
#include "server/Database.h"
#include "server/tabelas/DadosTabelas.h"
#include "server/LoginResource.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <ostream>
#include <optional>
#include <set>

namespace qvserver::tabelas {

ArquivoRecusado::ArquivoRecusado(std::size_t l, const std::string& motivo)
    : std::runtime_error(l > 0 ? "Linha " + std::to_string(l) + ": " + motivo : motivo), linha(l) {}

namespace detail_tabelas {

// A fault of one record, which the reader turns into the refusal of the whole file at its line.
struct Falha : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using nlohmann::json;

// One record of a file: where it starts and its fields.
struct Registro {
  std::size_t linha = 0;
  std::vector<std::string> campos;
};

// The records of a `;`-separated text (a quoted field may hold the separator, line breaks and
// doubled quotes) or of a `|`-separated one (no quoting: the SPED's files have none). Blank lines
// are no records.
std::vector<Registro> Registros(std::string_view texto, char separador) {
  std::vector<Registro> r;
  Registro atual{1, {std::string()}};
  std::size_t linha = 1;
  bool aspas = false, algo = false;
  const auto fecha = [&] {
    if (algo) r.push_back(std::move(atual));
    atual = Registro{linha, {std::string()}};
    algo = false;
  };
  for (std::size_t i = 0; i < texto.size(); ++i) {
    const char c = texto[i];
    if (separador == ';' && c == '"') {
      if (aspas && i + 1 < texto.size() && texto[i + 1] == '"') {
        atual.campos.back() += '"';
        ++i;
      } else {
        aspas = !aspas;
      }
      algo = true;
    } else if (!aspas && c == separador) {
      atual.campos.emplace_back();
      algo = true;
    } else if (c == '\n') {
      ++linha;
      if (aspas) {
        atual.campos.back() += c;
      } else {
        fecha();
      }
    } else if (c == '\r' && !aspas) {
      // A line's end in the Windows form.
    } else {
      atual.campos.back() += c;
      if (c != ' ' && c != '\t') algo = true;
    }
  }
  if (aspas) throw ArquivoRecusado(atual.linha, "aspas abertas e nunca fechadas");
  fecha();
  return r;
}

// Blanks around a field go, the no-break space (U+00A0) of the compilations' spreadsheets among them.
std::string Apara(std::string_view s) {
  constexpr std::string_view kNbsp = "\xC2\xA0";
  for (;;) {
    s = qv::text::Apara(s);
    if (s.starts_with(kNbsp)) s.remove_prefix(kNbsp.size());
    else if (s.ends_with(kNbsp)) s.remove_suffix(kNbsp.size());
    else return std::string(s);
  }
}

// A header's name as compared: no accents, no case, no blanks around.
std::string Nome(std::string_view s) { return qv::text::Minusculas(qv::text::RetirarAcentos(qv::text::Apara(s))); }

bool Digitos(std::string_view s, std::size_t minimo, std::size_t maximo) {
  return s.size() >= minimo && s.size() <= maximo && qv::text::TodosDigitos(s);
}

std::int64_t Numero(std::string_view digitos) {
  std::int64_t n = 0;
  std::from_chars(digitos.data(), digitos.data() + digitos.size(), n);
  return n;
}

// A SPED date (ddmmaaaa) as ISO; empty stays empty.
std::string DataSped(std::string_view s, const char* qual) {
  if (s.empty()) return {};
  if (!Digitos(s, 8, 8)) throw Falha(std::string("a data ") + qual + " \"" + std::string(s) + "\" não está no formato ddmmaaaa");
  const int d = static_cast<int>(Numero(s.substr(0, 2))), m = static_cast<int>(Numero(s.substr(2, 2)));
  if (d < 1 || d > 31 || m < 1 || m > 12) throw Falha(std::string("a data ") + qual + " \"" + std::string(s) + "\" não existe");
  return std::string(s.substr(4, 4)) + "-" + std::string(s.substr(2, 2)) + "-" + std::string(s.substr(0, 2));
}

// What the reader gives a table's builder: each column of the record by its name (the header's, or
// the SPED layout's fixed ones), blanks around it gone; empty when the file has no such column.
class Campos {
 public:
  Campos(const std::map<std::string, std::size_t>& indice, const Registro& r) : indice_(indice), r_(r) {}
  std::string operator()(std::string_view nome) const {
    const auto it = indice_.find(std::string(nome));
    if (it == indice_.end() || it->second >= r_.campos.size()) return {};
    return Apara(r_.campos[it->second]);
  }
  // A column the record must have, not blank.
  std::string Exige(std::string_view nome, std::string_view rotulo) const {
    std::string v = (*this)(nome);
    if (v.empty()) throw Falha(std::string(rotulo) + " em branco");
    return v;
  }
  std::string Texto(std::string_view nome, std::string_view rotulo, std::size_t maximo) const {
    std::string v = Exige(nome, rotulo);
    if (qv::text::Utf8Valido(v) && TamanhoUtf8(v) > maximo)
      throw Falha(std::string(rotulo) + " passa de " + std::to_string(maximo) + " caracteres");
    return v;
  }
  static std::size_t TamanhoUtf8(std::string_view s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
  }

 private:
  const std::map<std::string, std::size_t>& indice_;
  const Registro& r_;
};

// One table a file fills.
struct Alvo {
  const char* tabela;
  const char* chave;
  std::vector<const char*> naturais, sempre, vazias;
  const char* fim;
  const char* versao;  // its column of auxiliares.versao_auxiliares
  const char* versaoEmpresa = nullptr;
  const char* escopo = nullptr;  // the column whose first two letters (a state) bound its retirement
};

// The rows a file's records give, per target, in the file's order; one row per natural key (the
// first), the repeated ones refused unless the table lists a code once per line of its own (a nature
// of revenue per NCM).
class Montagem {
 public:
  Montagem(const std::vector<Alvo>& alvos, bool aceitaRepetidos)
      : alvos_(alvos), linhas_(alvos.size(), json::array()), vistos_(alvos.size()), aceitaRepetidos_(aceitaRepetidos) {}
  void Linha(std::size_t alvo, json linha, std::string_view rotulo) {
    std::string chave;
    for (const char* n : alvos_[alvo].naturais) chave += linha.value(n, json()).dump() + "|";
    const auto [it, nova] = vistos_[alvo].emplace(chave, linhaAtual_);
    if (!nova) {
      if (aceitaRepetidos_) return;
      throw Falha(std::string(rotulo) + " já veio na linha " + std::to_string(it->second));
    }
    linhas_[alvo].push_back(std::move(linha));
  }
  void SetLinhaAtual(std::size_t l) { linhaAtual_ = l; }
  std::size_t LinhaAtual() const { return linhaAtual_; }
  const json& Linhas(std::size_t alvo) const { return linhas_[alvo]; }

 private:
  const std::vector<Alvo>& alvos_;
  std::vector<json> linhas_;
  std::vector<std::map<std::string, std::size_t>> vistos_;
  bool aceitaRepetidos_;
  std::size_t linhaAtual_ = 0;
};

// What each record of a file gives its table: `sped` says the file is in the SPED's layout, whose
// header (or the file's name) may say which of the SPED's tables it is.
using Construtor = std::function<void(const Campos&, Montagem&, bool sped, std::string_view nomeArquivo,
                                      std::string_view cabecalho)>;

// A table the loader knows: its CSV header (the shape of the copy the program ships), whether it
// also takes the SPED layout, the targets, and what each record gives (a builder made for each load,
// as some number their codes as they come). A whole-table file (the CSV) takes out of force the
// codes it lacks; a SPED file carries its codes' own end dates.
struct Definicao {
  Tabela tabela;
  std::vector<const char*> colunas;   // the CSV header's names that must be there (empty: not taken)
  std::vector<const char*> sped;      // the names of the SPED layout's fields, in order (empty: not taken)
  std::vector<Alvo> alvos;
  bool aceitaRepetidos = false;
  std::function<Construtor()> monta;
  // A file adds its rows and changes those it has, taking none out of force: each row keeps its own
  // period (the rates of the IBS and the CBS, an act's file bringing its year).
  bool acumula = false;
};

// The builder of a table whose records stand each on its own.
std::function<Construtor()> Sempre(Construtor c) {
  return [c = std::move(c)] { return c; };
}

json Nulo(const std::string& s) { return s.empty() ? json() : json(s); }

// ---- CFOP ----

// What the code of a CFOP says (the annex's structure): its first digit is the way and the place,
// 1 to 3 entries from inside the state, from another state, from abroad, 5 to 7 the exits likewise;
// the next two digits are the group. Goods move stock; the groups of energy, communication and
// transport services (x.250 to x.399), of fixed assets (x.550 to x.555, x.558 on: not the material
// for use or consumption, x.556 and x.557, which the use-and-consumption stock takes) and of ICMS
// credits (x.600 to x.649) move none, nor the records that only annul, book or bill what another
// document moves (wordings starting "Anulação", "Lançamento", "Industrialização efetuada", a
// service's "Prestação"/"Aquisição de serviço"). A return reads "Devolução ..."; an entry for use or
// consumption says so in its wording.
struct DerivadoCfop {
  std::string tipo, operacao;
  int destino = 1;
  bool estoque = true;
};

DerivadoCfop DerivaCfop(std::string_view codigo, std::string_view descricao) {
  DerivadoCfop d;
  const char p = codigo[0];
  d.tipo = p <= '3' ? "E" : "S";
  d.destino = (p == '1' || p == '5') ? 1 : (p == '2' || p == '6') ? 2 : 3;
  const int grupo = static_cast<int>(Numero(codigo.substr(1)));
  const std::string texto = Nome(descricao);
  const auto comeca = [&](std::string_view s) { return texto.rfind(s, 0) == 0; };
  if ((grupo >= 250 && grupo <= 399) || (grupo >= 550 && grupo <= 555) || (grupo >= 558 && grupo <= 649) ||
      comeca("anulacao") || comeca("lancamento") || comeca("industrializacao efetuada") || comeca("prestacao de servico") ||
      comeca("aquisicao de servico"))
    d.estoque = false;
  if (comeca("devolucao")) d.operacao = "D";
  else if (d.tipo == "E" && texto.find("uso ou consumo") != std::string::npos) d.operacao = "U";
  else d.operacao = "N";
  return d;
}

void MontaCfop(const Campos& c, Montagem& m, bool, std::string_view, std::string_view) {
  // "1101" as the annex lists it, or "1.101" as the program shows it.
  std::string codigo = c.Exige("cfop", "o CFOP");
  if (codigo.size() == 5 && codigo[1] == '.') codigo.erase(1, 1);
  if (!Digitos(codigo, 4, 4) || std::string_view("123567").find(codigo[0]) == std::string_view::npos)
    throw Falha("o CFOP \"" + c("cfop") + "\" não é um código de quatro dígitos começado por 1, 2, 3, 5, 6 ou 7");
  // In capitals, as the program's CFOP, situation and country lists read.
  const std::string descricao = qv::text::Maiusculas(c.Texto("descricao", "a descrição", 500));
  const DerivadoCfop d = DerivaCfop(codigo, descricao);
  const std::string comPonto = codigo.substr(0, 1) + "." + codigo.substr(1);
  m.Linha(0,
          json{{"cfo_cd_cfop", Numero(codigo)}, {"cfo_ds_cfop", comPonto}, {"cfo_ds_descricao", descricao},
               {"cfo_fl_tipo", d.tipo}, {"cfo_cd_iddest", d.destino}, {"cfo_fl_movimenta_estoque", d.estoque ? "S" : "N"},
               {"cfo_fl_altera_estoque", d.estoque ? "S" : "N"}, {"cfo_fl_tipooperacao", d.operacao}},
          "o CFOP " + comPonto);
}

// ---- the situation codes ----

// The tables of the situation codes, each keyed by its code's place in the national table (the
// program's rules name CST PIS/COFINS 70 as key 26, its 26th code): a code's key is its place among
// its tax's rows of the file, or the next free one where another code holds that place already.
struct Tributo {
  const char* nome;
  std::size_t digitos;
  std::size_t alvo;
  const char* coluna;
  const char* descricao;
  const char* sentido;  // the way column ("E"/"S"), none for ICMS
};
constexpr std::array<Tributo, 5> kTributos{{
    {"ICMS", 2, 0, "cst_ds_cst", "cst_ds_descricao", nullptr},
    {"CSOSN", 3, 1, "cso_ds_csosn", "cso_ds_descricao", nullptr},
    {"IPI", 2, 2, "cip_ds_cstipi", "cip_ds_descricao", "cip_fl_entrada_saida"},
    {"PIS", 2, 3, "cpi_ds_cstpis", "cpi_ds_descricao", "cpi_fl_entrada_saida"},
    {"COFINS", 2, 4, "cco_ds_cstcofins", "cco_ds_descricao", "cco_fl_entrada_saida"},
}};
const char* const kChavesCst[] = {"cst_cd_cst", "cso_cd_csosn", "cip_cd_cstipi", "cpi_cd_cstpis", "cco_cd_cstcofins"};

class PosicaoCst {
 public:
  std::int64_t Proxima(std::size_t alvo) { return ++posicao_[alvo]; }

 private:
  std::array<std::int64_t, 5> posicao_{};
};

void LinhaCst(const Tributo& t, const std::string& cst, const std::string& descricao, const std::string& sentido,
              std::int64_t posicao, Montagem& m) {
  json linha{{kChavesCst[t.alvo], posicao}, {t.coluna, cst}, {t.descricao, qv::text::Maiusculas(descricao)}};
  if (t.sentido) linha[t.sentido] = Nulo(sentido);
  m.Linha(t.alvo, std::move(linha), std::string("o CST ") + t.nome + " " + cst);
}

Construtor MontaCst() {
  auto posicoes = std::make_shared<PosicaoCst>();
  return [posicoes](const Campos& c, Montagem& m, bool, std::string_view, std::string_view) {
    const std::string tributo = qv::text::Maiusculas(c.Exige("tributo", "o tributo"));
    const auto t = std::find_if(kTributos.begin(), kTributos.end(), [&](const Tributo& x) { return tributo == x.nome; });
    if (t == kTributos.end()) throw Falha("o tributo \"" + tributo + "\" não é ICMS, CSOSN, IPI, PIS nem COFINS");
    const std::string cst = c.Exige("cst", "o CST");
    if (!Digitos(cst, t->digitos, t->digitos))
      throw Falha("o CST \"" + cst + "\" de " + t->nome + " deve ter " + std::to_string(t->digitos) + " dígitos");
    const std::string uso = Nome(c("uso"));
    if (uso != "in" && uso != "out" && uso != "all" && !uso.empty())
      throw Falha("o uso \"" + c("uso") + "\" não é in, out nem all");
    LinhaCst(*t, cst, c.Texto("descricao", "a descrição", 200), uso == "in" ? "E" : uso == "out" ? "S" : "",
             posicoes->Proxima(t->alvo), m);
  };
}

// The SPED's tables of one tax's situation codes (4.3.2 IPI, 4.3.3 PIS, 4.3.4 COFINS): its code's
// range says the way, IPI 00 to 49 entries and 50 to 99 exits, PIS/COFINS 01 to 49 and 99 exits and
// 50 to 98 entries.
Construtor MontaCstSped(std::size_t alvo) {
  auto posicoes = std::make_shared<PosicaoCst>();
  return [posicoes, alvo](const Campos& c, Montagem& m, bool, std::string_view, std::string_view) {
    const Tributo& t = kTributos[alvo];
    const std::string cst = c.Exige("codigo", "o CST");
    if (!Digitos(cst, 2, 2)) throw Falha("o CST \"" + cst + "\" de " + t.nome + " deve ter 2 dígitos");
    const auto n = Numero(cst);
    const bool entrada = alvo == 2 ? n < 50 : (n >= 50 && n <= 98);
    DataSped(c("inicio"), "de início");
    DataSped(c("fim"), "de fim");
    // The file of one tax feeds its one target, the load's first.
    json linha{{kChavesCst[alvo], posicoes->Proxima(alvo)}, {t.coluna, cst},
               {t.descricao, qv::text::Maiusculas(c.Texto("descricao", "a descrição", 200))}, {t.sentido, entrada ? "E" : "S"}};
    m.Linha(0, std::move(linha), std::string("o CST ") + t.nome + " " + cst);
  };
}

// ---- the natures of revenue (EFD-Contribuições 4.3.10 to 4.3.16) ----

// Each table's natures go with the PIS/COFINS CSTs of the table (4.3.10 monophasic at differentiated
// rates: 02 and 04; 4.3.11 per unit: 03 and 04; ...). A nature is kept once per CST, keyed by its CST
// and code (CST 04, code 101: 4101).
struct TabelaNatureza {
  const char* tabela;
  std::vector<const char*> csts;
};
const std::vector<TabelaNatureza>& TabelasNatureza() {
  static const std::vector<TabelaNatureza> t = {{"4.3.10", {"02", "04"}}, {"4.3.11", {"03", "04"}}, {"4.3.12", {"05"}},
                                                {"4.3.13", {"06"}},       {"4.3.14", {"07"}},       {"4.3.15", {"08"}},
                                                {"4.3.16", {"09"}}};
  return t;
}

void LinhaNatureza(const std::string& cst, const std::string& codigo, const std::string& descricao, const std::string& fim,
                   Montagem& m) {
  m.Linha(0,
          json{{"nre_cd_natureza_receita", Numero(cst) * 1000 + Numero(codigo)}, {"nre_ds_cstpiscofins", cst},
               {"nre_ds_natureza_receita", codigo}, {"nre_ds_descricao", descricao}, {"nre_dt_fim_vigencia", Nulo(fim)}},
          "a natureza " + codigo + " do CST " + cst);
}

void MontaNatureza(const Campos& c, Montagem& m, bool sped, std::string_view nomeArquivo, std::string_view cabecalho) {
  const std::string codigo = c.Exige("codigo", "o código");
  if (!Digitos(codigo, 3, 3)) throw Falha("o código \"" + codigo + "\" da natureza da receita deve ter 3 dígitos");
  const std::string descricao = c.Texto("descricao", "a descrição", 500);
  std::vector<std::string> csts;
  std::string fim;
  if (sped) {
    // The SPED publishes each table apart; its header or the file's name says which it is.
    const auto& ts = TabelasNatureza();
    const auto t = std::find_if(ts.begin(), ts.end(), [&](const TabelaNatureza& x) {
      return cabecalho.find(x.tabela) != std::string_view::npos || nomeArquivo.find(x.tabela) != std::string_view::npos;
    });
    if (t == ts.end())
      throw ArquivoRecusado(0, "o arquivo não diz de qual tabela da natureza da receita (4.3.10 a 4.3.16) ele é: "
                               "o nome do arquivo ou a primeira linha deve trazer o número da tabela");
    csts.assign(t->csts.begin(), t->csts.end());
    fim = DataSped(c("fim"), "de fim");
    DataSped(c("inicio"), "de início");
  } else {
    const std::string lista = c.Exige("cst", "o CST");
    std::size_t de = 0;
    while (de <= lista.size()) {
      const auto ate = std::min(lista.find(';', de), lista.size());
      const std::string cst = Apara(lista.substr(de, ate - de));
      if (!Digitos(cst, 2, 2) || Numero(cst) < 2 || Numero(cst) > 9)
        throw Falha("o CST \"" + cst + "\" não é um CST de PIS/COFINS de 02 a 09");
      csts.push_back(cst);
      de = ate + 1;
    }
  }
  for (const auto& cst : csts) LinhaNatureza(cst, codigo, descricao, fim, m);
}

// ---- the codes with a number of their own ----

// A code of digits (with or without its separators) whose number is its key.
std::string CodigoNumerico(const Campos& c, const char* coluna, const char* rotulo, std::size_t digitos,
                           std::string_view forma = {}) {
  const std::string codigo = c.Exige(coluna, rotulo);
  const std::string so = qv::text::SoDigitos(codigo);
  bool bate = so.size() == digitos;
  if (bate && !forma.empty()) {
    // The separators where the code's form puts them: "9.9999.99.99".
    bate = codigo.size() == forma.size();
    for (std::size_t i = 0; bate && i < forma.size(); ++i)
      bate = forma[i] == '9' ? (codigo[i] >= '0' && codigo[i] <= '9') : codigo[i] == forma[i];
  } else if (bate) {
    bate = so == codigo;
  }
  if (!bate)
    throw Falha(std::string(rotulo) + " \"" + codigo + "\" deve ter " +
                (forma.empty() ? std::to_string(digitos) + " dígitos" : "a forma " + std::string(forma)));
  return codigo;
}

void MontaCest(const Campos& c, Montagem& m, bool, std::string_view, std::string_view) {
  const std::string cest = CodigoNumerico(c, "cest", "o CEST", 7);
  // The NCMs as a list of their digits, blanks and empty places of the annex's text left out.
  const std::string lista = c("ncms");
  std::string ncms;
  for (std::size_t de = 0; de < lista.size();) {
    const auto ate = std::min(lista.find(',', de), lista.size());
    const std::string ncm = Apara(lista.substr(de, ate - de));
    if (!ncm.empty() && !Digitos(ncm, 2, 8))
      throw Falha("o NCM \"" + ncm + "\" do CEST " + cest + " não tem de 2 a 8 dígitos");
    // No level of the NCM has three digits (chapter 2, heading 4, subheadings 5 and 6, item 7, subitem
    // 8): a "901" is coffee's 0901 whose zero a spreadsheet dropped.
    if (ncm.size() == 3)
      throw Falha("o NCM \"" + ncm + "\" do CEST " + cest + " tem 3 dígitos: falta o zero à esquerda (\"0" + ncm +
                  "\")?");
    if (!ncm.empty()) ncms += (ncms.empty() ? "" : ",") + ncm;
    de = ate + 1;
  }
  if (Campos::TamanhoUtf8(ncms) > 500) throw Falha("a lista de NCMs passa de 500 caracteres");
  m.Linha(0,
          json{{"ces_cd_cest", Numero(cest)}, {"ces_ds_cest", cest}, {"ces_ds_ncm", Nulo(ncms)},
               {"ces_ds_descricao", c.Texto("descricao", "a descrição", 1000)}},
          "o CEST " + cest);
}

// An NCM code and the TIPI's `ex`, when the code has one: the key of a code without `ex` is the code as
// a number (the key the first NCM table gave it), that of an `ex` 10^8 times the `ex` above it.
void MontaNcm(const Campos& c, Montagem& m, bool, std::string_view, std::string_view) {
  const std::string ncm = CodigoNumerico(c, "ncm", "o NCM", 8);
  const std::string ex = c("ex");
  if (!ex.empty() && !Digitos(ex, 1, 2)) throw Falha("o ex \"" + ex + "\" do NCM " + ncm + " deve ter até 2 dígitos");
  m.Linha(0,
          json{{"ncm_cd_ncm", Numero(ex) * 100000000 + Numero(ncm)}, {"ncm_ds_ncm", ncm}, {"ncm_ds_exncm", Nulo(ex)},
               {"ncm_tx_descricao", c.Exige("descricao", "a descrição")}},
          ex.empty() ? "o NCM " + ncm : "o NCM " + ncm + " ex " + ex);
}

void MontaNbs(const Campos& c, Montagem& m, bool, std::string_view, std::string_view) {
  const std::string nbs = CodigoNumerico(c, "nbs", "o código NBS", 9, "9.9999.99.99");
  m.Linha(0,
          json{{"nbs_cd_nbs", Numero(qv::text::SoDigitos(nbs))}, {"nbs_ds_nbs", nbs},
               {"nbs_ds_descricao", c.Texto("descricao", "a descrição", 300)}},
          "o código NBS " + nbs);
}

// CNAE 2.3 from its sections down: only its subclasses ("9999-9/99") are activities a company or a
// service names; the rows above them are checked and left out.
void MontaCnae(const Campos& c, Montagem& m, bool, std::string_view, std::string_view) {
  const std::string codigo = c.Exige("codigo", "o código");
  static const std::array<std::string_view, 5> kFormas{"A", "99", "99.9", "99.99-9", "9999-9/99"};
  const auto forma = std::find_if(kFormas.begin(), kFormas.end(), [&](std::string_view f) {
    if (f.size() != codigo.size()) return false;
    for (std::size_t i = 0; i < f.size(); ++i) {
      const char x = codigo[i];
      if (f[i] == 'A' ? !(x >= 'A' && x <= 'Z') : f[i] == '9' ? !(x >= '0' && x <= '9') : x != f[i]) return false;
    }
    return true;
  });
  if (forma == kFormas.end())
    throw Falha("o código \"" + codigo + "\" não é de seção, divisão, grupo, classe nem subclasse da CNAE");
  const std::string descricao = c.Texto("descricao", "a descrição", 200);
  if (*forma != "9999-9/99") return;
  m.Linha(0, json{{"can_cd_cnae", Numero(qv::text::SoDigitos(codigo))}, {"can_ds_descricao", descricao}},
          "a subclasse " + codigo);
}

void MontaPais(const Campos& c, Montagem& m, bool, std::string_view, std::string_view) {
  const std::string bacen = CodigoNumerico(c, "bacen", "o código do país", 4);
  const std::string iso = c("iso");
  if (!iso.empty() && (iso.size() != 2 || !std::all_of(iso.begin(), iso.end(), [](char x) { return x >= 'A' && x <= 'Z'; })))
    throw Falha("o código ISO \"" + iso + "\" do país " + bacen + " não tem duas letras maiúsculas");
  m.Linha(0, json{{"pai_cd_pais", Numero(bacen)}, {"pai_ds_nome", qv::text::Maiusculas(c.Texto("nome", "o nome", 60))}},
          "o país " + bacen);
}

void MontaAnp(const Campos& c, Montagem& m, bool, std::string_view, std::string_view) {
  const std::string codigo = CodigoNumerico(c, "codigo", "o código ANP", 9);
  m.Linha(0,
          json{{"anp_cd_anp", Numero(codigo)}, {"anp_ds_codigo", codigo},
               {"anp_ds_descricao", c.Texto("descricao", "a descrição", 200)}},
          "o código ANP " + codigo);
}

// The SPED's adjustment codes, of one state or more (5.1.1: two letters of the state and six
// characters; the document's adjustments of C197: two letters and eight). A new code takes the key
// after the table's highest; a CSV of a state's codes takes out of force that state's codes it lacks.
Construtor MontaAjuste(
    const char* coluna, const char* chave, const char* descricao, const char* fim, std::size_t resto) {
  return [=](const Campos& c, Montagem& m, bool, std::string_view, std::string_view) {
    const std::string codigo = qv::text::Maiusculas(c.Exige("codigo", "o código"));
    const bool forma = codigo.size() == 2 + resto && std::isupper(static_cast<unsigned char>(codigo[0])) &&
                       std::isupper(static_cast<unsigned char>(codigo[1])) &&
                       std::all_of(codigo.begin() + 2, codigo.end(), [](char x) { return std::isalnum(static_cast<unsigned char>(x)); });
    if (!forma)
      throw Falha("o código de ajuste \"" + codigo + "\" deve ter a sigla do estado e " + std::to_string(resto) + " caracteres");
    const std::string ate = DataSped(c("fim"), "de fim");
    DataSped(c("inicio"), "de início");
    m.Linha(0, json{{chave, nullptr}, {coluna, codigo}, {descricao, c.Texto("descricao", "a descrição", 200)}, {fim, Nulo(ate)}},
            "o código de ajuste " + codigo);
  };
}

// The small tables of the layouts (dangerous goods' classes and packing groups, vessel types, card
// brands, natures of operation): each row a number, its key, and its description.
Construtor MontaCodigoDescricao(
    const char* chave, const char* descricao, std::size_t tamanho) {
  return [=](const Campos& c, Montagem& m, bool, std::string_view, std::string_view) {
    const std::string codigo = c.Exige("codigo", "o código");
    if (!Digitos(codigo, 1, 9)) throw Falha("o código \"" + codigo + "\" deve ser um número de até 9 dígitos");
    m.Linha(0, json{{chave, Numero(codigo)}, {descricao, c.Texto("descricao", "a descrição", tamanho)}}, "o código " + codigo);
  };
}

// ---- the consumption-tax reform's tables (Lei Complementar 214/2025) ----

// The official tables of the CST, of the cClassTrib and of the cCredPres of the IBS and the CBS, in the
// layout the authorities publish them (their own column names, one indicator per group and per
// document, validity dates). Their spreadsheets leave an indicator blank here and there (ind_gTribRegular
// of 820006 and 830001, the cCredPres's deduction): blank is kept blank, the rules read it as "no".

// An indicator: "1", "0" or, where `branco`, blank.
std::string Indicador(const Campos& c, const char* coluna, const char* rotulo, bool branco = false) {
  const std::string v = c(coluna);
  if (v == "1" || v == "0" || (branco && v.empty())) return v;
  if (v.empty()) throw Falha(std::string(rotulo) + " em branco");
  throw Falha(std::string(rotulo) + " \"" + v + "\" não é 1 nem 0");
}
// The same as the program's S/N flags keep it; blank stays empty.
json SimNao(const Campos& c, const char* coluna, const char* rotulo) {
  const std::string v = Indicador(c, coluna, rotulo, true);
  return v.empty() ? json() : json(v == "1" ? "S" : "N");
}

// A percentage of 0 to 100 with up to four decimals ("60.0000", "60,5"), as text for the numeric column.
std::string Percentual(const Campos& c, const char* coluna, const char* rotulo) {
  const std::string v = c.Exige(coluna, rotulo);
  const auto p = qv::data::Currency::Parse(v);
  if (!p || *p < qv::data::Currency() || *p > qv::data::Currency::FromInt(100) ||
      std::count_if(v.begin(), v.end(), [](char x) { return x == '.' || x == ','; }) > 1)
    throw Falha(std::string(rotulo) + " \"" + v + "\" não é um percentual de 0 a 100");
  const auto ponto = v.find_first_of(".,");
  if (ponto != std::string::npos && v.size() - ponto - 1 > 4)
    throw Falha(std::string(rotulo) + " \"" + v + "\" tem mais de quatro casas decimais");
  return p->ToString();
}

// A validity date as ISO: "2026-01-01", "01/01/2026", or the day number a spreadsheet saved in its
// place (days since 30 December 1899: the official table of 12 December 2025 gives 410028's and
// 410029's start as 46023, 1 January 2026). Blank stays blank.
json DataOficial(const Campos& c, const char* coluna, const char* rotulo) {
  const std::string v = c(coluna);
  if (v.empty()) return json();
  std::optional<qv::data::Date> d = qv::data::Date::Parse(v);
  if (!d && Digitos(v, 5, 5)) d = qv::data::Date::FromSerial(static_cast<std::int32_t>(Numero(v)));
  if (!d) throw Falha(std::string(rotulo) + " \"" + v + "\" não é uma data (aaaa-mm-dd ou dd/mm/aaaa)");
  char b[11];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", d->Ano(), d->Mes(), d->Dia());
  return b;
}

// A text of the table, which may hold the law's article whole.
std::string TextoOficial(const Campos& c, const char* coluna, const char* rotulo, std::size_t maximo) {
  const std::string v = c(coluna);
  if (Campos::TamanhoUtf8(v) > maximo) throw Falha(std::string(rotulo) + " passa de " + std::to_string(maximo) + " caracteres");
  return v;
}

void MontaCstIbsCbs(const Campos& c, Montagem& m, bool, std::string_view, std::string_view) {
  const std::string cst = c.Exige("cst-ibs/cbs", "o CST");
  if (!Digitos(cst, 3, 3)) throw Falha("o CST \"" + cst + "\" do IBS/CBS deve ter 3 dígitos");
  m.Linha(0,
          json{{"cib_cd_cst", Numero(cst)},
               {"cib_ds_cst", cst},
               {"cib_ds_descricao", c.Texto("descricao cst-ibs/cbs", "a descrição", 200)},
               {"cib_fl_tributacao", Indicador(c, "ind_gibscbs", "o ind_gIBSCBS")},
               {"cib_fl_monofasica", Indicador(c, "ind_gibscbsmono", "o ind_gIBSCBSMono")},
               {"cib_fl_reducao", Indicador(c, "ind_gred", "o ind_gRed")},
               {"cib_fl_diferimento", Indicador(c, "ind_gdif", "o ind_gDif")},
               {"cib_fl_transferencia_credito", Indicador(c, "ind_gtransfcred", "o ind_gTransfCred")},
               {"cib_fl_credito_presumido_zfm", Indicador(c, "ind_gcredpresibszfm", "o ind_gCredPresIBSZFM")},
               {"cib_fl_ajuste_credito", Indicador(c, "ind_gajustecompet", "o ind_gAjusteCompet")},
               {"cib_fl_redutor_bc", Indicador(c, "ind_redutorbc", "o ind_RedutorBC")}},
          "o CST " + cst);
}

void MontaClassificacao(const Campos& c, Montagem& m, bool, std::string_view, std::string_view) {
  const std::string codigo = c.Exige("cclasstrib", "o cClassTrib");
  if (!Digitos(codigo, 6, 6)) throw Falha("o cClassTrib \"" + codigo + "\" deve ter 6 dígitos");
  const std::string cst = c.Exige("cst-ibs/cbs", "o CST");
  if (cst != codigo.substr(0, 3))
    throw Falha("o cClassTrib " + codigo + " é do CST " + codigo.substr(0, 3) + ", não do CST " + cst);
  const std::string anexo = c("anexo");
  if (!anexo.empty() && !Digitos(anexo, 1, 2)) throw Falha("o anexo \"" + anexo + "\" da LC 214/2025 não é um número");
  std::string documentos;
  // The documents it may appear in, by the table's indicator column of each.
  for (const auto& d : qv::text::kDocumentosCClassTrib)
    if (Indicador(c, Nome(d.coluna).c_str(), ("o " + std::string(d.coluna)).c_str(), true) == "1")
      documentos += (documentos.empty() ? "" : ",") + std::string(d.nome);
  const json inicio = DataOficial(c, "dinivig", "o dIniVig"), fim = DataOficial(c, "dfimvig", "o dFimVig");
  if (!inicio.is_null() && !fim.is_null() && fim.get<std::string>() < inicio.get<std::string>())
    throw Falha("o dFimVig " + fim.get<std::string>() + " vem antes do dIniVig " + inicio.get<std::string>());
  m.Linha(0,
          json{{"ctr_cd_classificacao", Numero(codigo)},
               {"ctr_ds_cclasstrib", codigo},
               {"ctr_ds_cst", cst},
               {"ctr_ds_descricao_cst", Nulo(TextoOficial(c, "descricao cst-ibs/cbs", "a descrição do CST", 200))},
               {"ctr_ds_nome", Nulo(TextoOficial(c, "nome cclasstrib", "o nome", 300))},
               {"ctr_ds_descricao", c.Exige("descricao cclasstrib", "a descrição")},
               {"ctr_ds_artigo", Nulo(TextoOficial(c, "lc 214/25", "o artigo da LC 214/25", 100))},
               {"ctr_ds_tipo_aliquota", Nulo(TextoOficial(c, "tipo de aliquota", "o tipo de alíquota", 60))},
               {"ctr_pc_reducao_ibs", Percentual(c, "predibs", "o pRedIBS")},
               {"ctr_pc_reducao_cbs", Percentual(c, "predcbs", "o pRedCBS")},
               {"ctr_fl_tributacao_regular", SimNao(c, "ind_gtribregular", "o ind_gTribRegular")},
               {"ctr_fl_credito_presumido", SimNao(c, "ind_gcredpresoper", "o ind_gCredPresOper")},
               {"ctr_fl_mono_padrao", SimNao(c, "ind_gmonopadrao", "o ind_gMonoPadrao")},
               {"ctr_fl_mono_retencao", SimNao(c, "ind_gmonoreten", "o ind_gMonoReten")},
               {"ctr_fl_mono_retido", SimNao(c, "ind_gmonoret", "o ind_gMonoRet")},
               {"ctr_fl_mono_diferimento", SimNao(c, "ind_gmonodif", "o ind_gMonoDif")},
               {"ctr_fl_estorno_credito", SimNao(c, "ind_gestornocred", "o ind_gEstornoCred")},
               {"ctr_dt_inicio_vigencia", inicio},
               {"ctr_dt_fim_vigencia", fim},
               {"ctr_ds_documentos", Nulo(documentos)},
               {"ctr_cd_anexo", anexo.empty() ? 0 : Numero(anexo)}},
          "o cClassTrib " + codigo);
}

void MontaCreditoPresumido(const Campos& c, Montagem& m, bool, std::string_view, std::string_view) {
  const std::string codigo = c.Exige("ccredpres", "o cCredPres");
  if (!Digitos(codigo, 1, 2)) throw Falha("o cCredPres \"" + codigo + "\" deve ser um número de até 2 dígitos");
  const auto um = [&](const char* coluna, const char* rotulo) { return Nulo(Indicador(c, coluna, rotulo, true)); };
  m.Linha(0,
          json{{"cpr_cd_credito", Numero(codigo)},
               {"cpr_ds_descricao", c.Exige("descricao", "a descrição")},
               {"cpr_ds_artigo", Nulo(c("lc 214/2025"))},
               {"cpr_fl_apropria_nota", um("apropria via nf?", "o Apropria via NF?")},
               {"cpr_fl_apropria_evento", um("apropria via evento?", "o Apropria via evento?")},
               {"cpr_fl_deduz", um("ind_deduzcredpres", "o ind_DeduzCredPres")},
               {"cpr_fl_cbs", um("ind_gcbscredpres", "o ind_gCBSCredPres")},
               {"cpr_fl_ibs", um("ind_gibscredpres", "o ind_gIBSCredPres")},
               {"cpr_ds_aliquota_cbs", Nulo(TextoOficial(c, "aliquota cbs", "a Alíquota CBS", 100))},
               {"cpr_ds_aliquota_ibs", Nulo(TextoOficial(c, "aliquota ibs", "a Alíquota IBS", 100))},
               {"cpr_ds_percentual_cbs", Nulo(c("paliqcredprescbs"))},
               {"cpr_ds_percentual_ibs", Nulo(c("paliqcredpresibs"))},
               {"cpr_ds_classificacao_referenciada", Nulo(TextoOficial(c, "cclass nota referenciada", "o cClass da nota referenciada", 100))},
               {"cpr_dt_inicio_vigencia", DataOficial(c, "dinivig", "o dIniVig")},
               {"cpr_dt_fim_vigencia", DataOficial(c, "dfimvig", "o dFimVig")},
               {"cpr_dt_inicio_cbs", DataOficial(c, "dinivigcbs", "o dIniVigCBS")},
               {"cpr_dt_fim_cbs", DataOficial(c, "dfimvigcbs", "o dFimVigCBS")},
               {"cpr_dt_inicio_ibs", DataOficial(c, "dinivigibs", "o dIniVigIBS")},
               {"cpr_dt_fim_ibs", DataOficial(c, "dfimvigibs", "o dFimVigIBS")}},
          "o cCredPres " + codigo);
}

// A rate of the IBS or of the CBS from its first day on, for every place (no state, no municipality),
// a state or a municipality. The periods of one tax and place do not meet within a file. A row without
// a rate says which act is still to fix the period's (the CBS's reference rate before the Senate's
// resolution of its year): the period's notes wait for it, named.
Construtor MontaAliquota() {
  struct Periodo {
    std::string fim;
    std::size_t linha;
  };
  // Each place's periods by their start: none overlaps another, so a new one can meet only the period that
  // starts before it and the first that starts after (a look-up, not a walk of them all).
  auto vistos = std::make_shared<std::map<std::string, std::map<std::string, Periodo>>>();
  return [vistos](const Campos& c, Montagem& m, bool, std::string_view, std::string_view) {
    const std::string tributo = qv::text::Maiusculas(c.Exige("tributo", "o tributo"));
    if (tributo != "CBS" && tributo != "IBSUF" && tributo != "IBSMUN")
      throw Falha("o tributo \"" + tributo + "\" não é CBS, IBSUF nem IBSMUN");
    const std::string uf = qv::text::Maiusculas(c("uf"));
    static const std::set<std::string> kUfs = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                                               "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO"};
    if (!uf.empty() && !kUfs.count(uf)) throw Falha("a UF \"" + uf + "\" não é a sigla de um estado");
    const std::string municipio = c("municipio");
    if (!municipio.empty() && !Digitos(municipio, 7, 7))
      throw Falha("o município \"" + municipio + "\" não é um código IBGE de 7 dígitos");
    if (tributo == "CBS" && (!uf.empty() || !municipio.empty()))
      throw Falha("a CBS é federal: sua alíquota não tem UF nem município");
    const auto data = [&](const char* coluna, const char* rotulo, bool exige) -> std::string {
      const std::string v = exige ? c.Exige(coluna, rotulo) : c(coluna);
      if (v.empty()) return {};
      const auto d = qv::data::Date::Parse(v);
      if (!d) throw Falha(std::string(rotulo) + " \"" + v + "\" não é uma data (aaaa-mm-dd ou dd/mm/aaaa)");
      char b[11];
      std::snprintf(b, sizeof b, "%04d-%02d-%02d", d->Ano(), d->Mes(), d->Dia());
      return b;
    };
    const std::string inicio = data("inicio", "o início", true), fim = data("fim", "o fim", false);
    if (!fim.empty() && fim < inicio) throw Falha("o fim " + fim + " vem antes do início " + inicio);
    const std::string lugar = tributo + "|" + uf + "|" + municipio;
    auto& periodos = (*vistos)[lugar];
    const auto depois = periodos.upper_bound(inicio);
    const auto encontra = [&](const auto& p) {
      return (p->second.fim.empty() || inicio <= p->second.fim) && (fim.empty() || p->first <= fim);
    };
    for (auto p : {depois == periodos.begin() ? periodos.end() : std::prev(depois), depois})
      if (p != periodos.end() && encontra(p))
        throw Falha("o período de " + inicio + " encontra o da linha " + std::to_string(p->second.linha) + " (" +
                    tributo + ")");
    periodos.emplace(inicio, Periodo{fim, m.LinhaAtual()});
    const std::string ato = c.Texto("ato", "o ato que fixa a alíquota", 200);
    m.Linha(0,
            json{{"aib_cd_aliquota", nullptr},
                 {"aib_ds_tributo", tributo},
                 {"aib_ds_uf", Nulo(uf)},
                 {"aib_cd_municipio", municipio.empty() ? json() : json(Numero(municipio))},
                 {"aib_dt_inicio", inicio},
                 {"aib_dt_fim", Nulo(fim)},
                 {"aib_pc_aliquota", c("aliquota").empty() ? json() : json(Percentual(c, "aliquota", "a alíquota"))},
                 {"aib_ds_ato", ato}},
            "a alíquota " + tributo + " de " + inicio);
  };
}

Alvo Simples(const char* tabela, const char* chave, std::vector<const char*> naturais, std::vector<const char*> sempre,
             const char* fim, const char* versao) {
  return Alvo{tabela, chave, std::move(naturais), std::move(sempre), {}, fim, versao};
}

std::vector<Alvo> AlvosCst() {
  std::vector<Alvo> a;
  for (const auto& t : kTributos) {
    std::vector<const char*> sempre{t.descricao};
    if (t.sentido) sempre.push_back(t.sentido);
    static const char* const kFim[] = {"cst_dt_fim_vigencia", "cso_dt_fim_vigencia", "cip_dt_fim_vigencia",
                                       "cpi_dt_fim_vigencia", "cco_dt_fim_vigencia"};
    static const char* const kTabela[] = {"auxiliares.cst", "auxiliares.csosn", "auxiliares.cstipi", "auxiliares.cstpis",
                                          "auxiliares.cstcofins"};
    static const char* const kVersao[] = {"vxa_cd_cst", "vxa_cd_csosn", "vxa_cd_cstipi", "vxa_cd_cstpis", "vxa_cd_cstcofins"};
    a.push_back(Simples(kTabela[t.alvo], kChavesCst[t.alvo], {t.coluna}, sempre, kFim[t.alvo], kVersao[t.alvo]));
  }
  return a;
}

// What a load of the reform's tables of codes does.
constexpr std::string_view kCargaReforma =
    "O arquivo traz a tabela inteira: os códigos que ele não traz deixam de ser oferecidos nos documentos novos e "
    "continuam nos que já os trazem, e cada código vale nas datas de vigência que o arquivo lhe dá. As notas a conferem "
    "já na próxima; os cadastros a oferecem no próximo início de cada estação.";

const std::vector<Definicao>& Definicoes() {
  static const std::vector<Definicao> d = [] {
    std::vector<Definicao> v;
    const char* const kSpedCodigo[] = {"codigo", "descricao", "inicio", "fim"};
    v.push_back({{"CFOP", "CFOP - Código Fiscal de Operações e Prestações (Convênio s/nº de 1970)",
                  "texto separado por ponto e vírgula, com o cabeçalho CFOP;Descrição", "cfop.csv"},
                 {"cfop", "descricao"},
                 {},
                 {Alvo{"auxiliares.cfop", "cfo_cd_cfop", {"cfo_ds_cfop"}, {"cfo_ds_descricao"},
                       {"cfo_fl_tipo", "cfo_cd_iddest", "cfo_fl_movimenta_estoque", "cfo_fl_altera_estoque", "cfo_fl_tipooperacao"},
                       "cfo_dt_fim_vigencia", "vxa_cd_cfop", "vae_cd_cfop"}},
                 false,
                 Sempre(MontaCfop)});
    v.push_back({{"CST", "CST e CSOSN do ICMS, CST do IPI, do PIS e da COFINS", "texto separado por ponto e vírgula, com o cabeçalho Tributo;CST;Descrição;Uso",
                  "cst.csv"},
                 {"tributo", "cst", "descricao"},
                 {},
                 AlvosCst(),
                 false,
                 MontaCst});
    for (std::size_t alvo : {std::size_t{2}, std::size_t{3}, std::size_t{4}}) {
      static const char* const kNome[] = {"", "", "CSTIPI", "CSTPIS", "CSTCOFINS"};
      static const char* const kDescricao[] = {"", "", "CST do IPI (tabela 4.3.2 do SPED)", "CST do PIS (tabela 4.3.3 do SPED)",
                                               "CST da COFINS (tabela 4.3.4 do SPED)"};
      Definicao def{{kNome[alvo], kDescricao[alvo], "arquivo de tabela do SPED (código|descrição|início|fim)", ""},
                    {},
                    {std::begin(kSpedCodigo), std::end(kSpedCodigo)},
                    {AlvosCst()[alvo]},
                    false,
                    [alvo] { return MontaCstSped(alvo); }};
      v.push_back(std::move(def));
    }
    v.push_back({{"NATUREZARECEITA", "Natureza da receita (tabelas 4.3.10 a 4.3.16 da EFD-Contribuições)",
                  "texto separado por ponto e vírgula, com o cabeçalho Tabela;CST;Código;Descrição, ou arquivo de tabela do SPED "
                  "(código|descrição|NCM|ex|início|fim)",
                  "natureza-receita.csv"},
                 {"cst", "codigo", "descricao"},
                 {"codigo", "descricao", "ncm", "ex", "inicio", "fim"},
                 {Alvo{"auxiliares.natureza_receita", "nre_cd_natureza_receita",
                       {"nre_ds_cstpiscofins", "nre_ds_natureza_receita"}, {"nre_ds_descricao"}, {}, "nre_dt_fim_vigencia",
                       "vxa_cd_naturezareceita"}},
                 true,
                 Sempre(MontaNatureza)});
    v.push_back({{"CEST", "CEST - Código Especificador da Substituição Tributária (Convênio ICMS 142/2018)",
                  "texto separado por ponto e vírgula, com o cabeçalho CEST;Segmento;Item;Descrição;NCMs", "cest.csv"},
                 {"cest", "descricao"},
                 {},
                 {Simples("auxiliares.cest", "ces_cd_cest", {"ces_ds_cest"}, {"ces_ds_descricao", "ces_ds_ncm"},
                          "ces_dt_fim_vigencia", "vxa_cd_cest")},
                 false,
                 Sempre(MontaCest)});
    v.push_back({{"NCM", "NCM - Nomenclatura Comum do Mercosul em vigor (com os ex da TIPI)",
                  "texto separado por ponto e vírgula, com o cabeçalho NCM;EX;Descrição", "ncm-vigente.csv"},
                 {"ncm", "descricao"},
                 {},
                 {Simples("auxiliares.ncm", "ncm_cd_ncm", {"ncm_ds_ncm", "ncm_ds_exncm"}, {"ncm_tx_descricao"},
                          "ncm_dt_fim_vigencia", "vxa_cd_ncm")},
                 false,
                 Sempre(MontaNcm)});
    v.push_back({{"NBS", "Nomenclatura Brasileira de Serviços (NBS)", "texto separado por ponto e vírgula, com o cabeçalho NBS;Descrição", "nbs.csv"},
                 {"nbs", "descricao"},
                 {},
                 {Simples("auxiliares.nbs", "nbs_cd_nbs", {"nbs_ds_nbs"}, {"nbs_ds_descricao"}, "nbs_dt_fim_vigencia",
                          "vxa_cd_nbs")},
                 false,
                 Sempre(MontaNbs)});
    v.push_back({{"CNAE", "CNAE 2.3 - subclasses de atividade econômica", "texto separado por ponto e vírgula, com o cabeçalho Código;Descrição;Pai",
                  "cnae.csv"},
                 {"codigo", "descricao"},
                 {},
                 {Simples("auxiliares.cnae_tipo", "can_cd_cnae", {"can_cd_cnae"}, {"can_ds_descricao"}, "can_dt_fim_vigencia",
                          "vxa_cd_cnaetipo")},
                 false,
                 Sempre(MontaCnae)});
    v.push_back({{"PAIS", "Países pelo código do Banco Central", "texto separado por ponto e vírgula, com o cabeçalho Bacen;ISO;Nome", "paises-bacen.csv"},
                 {"bacen", "nome"},
                 {},
                 {Simples("auxiliares.paises", "pai_cd_pais", {"pai_cd_pais"}, {"pai_ds_nome"}, "pai_dt_fim_vigencia",
                          "vxa_cd_pais")},
                 false,
                 Sempre(MontaPais)});
    v.push_back({{"ANP", "Produtos da ANP (código de 9 dígitos do produto)",
                  "tabela de produtos da ANP em texto separado por ponto e vírgula, com o cabeçalho Código;Descrição", ""},
                 {"codigo", "descricao"},
                 {},
                 {Simples("auxiliares.anp", "anp_cd_anp", {"anp_ds_codigo"}, {"anp_ds_descricao"}, "anp_dt_fim_vigencia",
                          "vxa_cd_anp")},
                 false,
                 Sempre(MontaAnp)});
    v.push_back({{"CSTIBSCBS", "CST do IBS e da CBS (Lei Complementar 214/2025)",
                  "tabela oficial do CST do IBS e da CBS em texto separado por ponto e vírgula, com o cabeçalho "
                  "CST-IBS/CBS;Descrição CST-IBS/CBS;ind_gIBSCBS;ind_gIBSCBSMono;ind_gRed;ind_gDif;ind_gTransfCred;"
                  "ind_gCredPresIBSZFM;ind_gAjusteCompet;ind_RedutorBC",
                  "cst-ibscbs.csv", kCargaReforma},
                 {"cst-ibs/cbs", "descricao cst-ibs/cbs", "ind_gibscbs", "ind_gibscbsmono", "ind_gred", "ind_gdif",
                  "ind_gtransfcred", "ind_gcredpresibszfm", "ind_gajustecompet", "ind_redutorbc"},
                 {},
                 {Simples("auxiliares.cst_ibscbs", "cib_cd_cst", {"cib_ds_cst"},
                          {"cib_ds_descricao", "cib_fl_tributacao", "cib_fl_reducao", "cib_fl_transferencia_credito",
                           "cib_fl_diferimento", "cib_fl_monofasica", "cib_fl_credito_presumido_zfm", "cib_fl_ajuste_credito",
                           "cib_fl_redutor_bc"},
                          "cib_dt_fim_vigencia", "vxa_cd_cstibscbs")},
                 false,
                 Sempre(MontaCstIbsCbs)});
    {
      std::vector<const char*> colunas{"cst-ibs/cbs", "cclasstrib", "descricao cclasstrib", "predibs", "predcbs",
                                       "ind_gtribregular", "ind_gcredpresoper", "ind_gestornocred", "dinivig", "dfimvig"};
      // The table's document indicators, as the header's names are compared.
      static const std::vector<std::string> kIndicadores = [] {
        std::vector<std::string> v;
        for (const auto& d : qv::text::kDocumentosCClassTrib) v.push_back(Nome(d.coluna));
        return v;
      }();
      for (const auto& d : kIndicadores) colunas.push_back(d.c_str());
      v.push_back({{"CCLASSTRIB", "Classificação tributária do IBS e da CBS (cClassTrib)",
                    "tabela oficial do cClassTrib em texto separado por ponto e vírgula, com o cabeçalho CST-IBS/CBS;"
                    "Descrição CST-IBS/CBS;cClassTrib;Nome cClassTrib;Descrição cClassTrib;LC 214/25;Tipo de Alíquota;"
                    "pRedIBS;pRedCBS;ind_gTribRegular;ind_gCredPresOper;ind_gMonoPadrao;ind_gMonoReten;ind_gMonoRet;"
                    "ind_gMonoDif;ind_gEstornoCred;dIniVig;dFimVig;indNFeABI;indNFe;indNFCe;indCTe;indCTeOS;indBPe;"
                    "indBPeTA;indBPeTM;indNF3e;indNFSe;indNFSe Via;indNFCom;indNFAg;indNFGas;indDERE;ANEXO",
                    "cclasstrib.csv", kCargaReforma},
                   std::move(colunas),
                   {},
                   {Simples("auxiliares.classificacao_tributaria", "ctr_cd_classificacao", {"ctr_ds_cclasstrib"},
                            {"ctr_ds_cst", "ctr_ds_descricao_cst", "ctr_ds_nome", "ctr_ds_descricao", "ctr_ds_artigo",
                             "ctr_ds_tipo_aliquota", "ctr_pc_reducao_ibs", "ctr_pc_reducao_cbs", "ctr_fl_tributacao_regular",
                             "ctr_fl_credito_presumido", "ctr_fl_mono_padrao", "ctr_fl_mono_retencao", "ctr_fl_mono_retido",
                             "ctr_fl_mono_diferimento", "ctr_fl_estorno_credito", "ctr_dt_inicio_vigencia",
                             "ctr_ds_documentos", "ctr_cd_anexo"},
                            "ctr_dt_fim_vigencia", "vxa_cd_classificacaotributaria")},
                   false,
                   Sempre(MontaClassificacao)});
    }
    // The presumed credits go with the classifications: a load of either moves the classifications'
    // version, which the program's copy of the reform's tables follows.
    v.push_back({{"CCREDPRES", "Crédito presumido do IBS e da CBS (cCredPres)",
                  "tabela oficial do cCredPres em texto separado por ponto e vírgula, com o cabeçalho cCredPres;"
                  "Descrição;LC 214/2025;Apropria via NF?;Apropria via evento?;ind_DeduzCredPres;ind_gCBSCredPres;"
                  "ind_gIBSCredPres;Alíquota CBS;Alíquota IBS;pAliqCredPresCBS;pAliqCredPresIBS;"
                  "cClass nota referenciada;dIniVig;dFimVig;dIniVigCBS;dFimVigCBS;dIniVigIBS;dFimVigIBS",
                  "ccredpres.csv", kCargaReforma},
                 {"ccredpres", "descricao", "ind_deduzcredpres", "ind_gcbscredpres", "ind_gibscredpres", "dinivig", "dfimvig"},
                 {},
                 {Simples("auxiliares.credito_presumido_ibscbs", "cpr_cd_credito", {"cpr_cd_credito"},
                          {"cpr_ds_descricao", "cpr_ds_artigo", "cpr_fl_apropria_nota", "cpr_fl_apropria_evento", "cpr_fl_deduz",
                           "cpr_fl_cbs", "cpr_fl_ibs", "cpr_ds_aliquota_cbs", "cpr_ds_aliquota_ibs", "cpr_ds_percentual_cbs",
                           "cpr_ds_percentual_ibs", "cpr_ds_classificacao_referenciada", "cpr_dt_inicio_vigencia",
                           "cpr_dt_inicio_cbs", "cpr_dt_fim_cbs", "cpr_dt_inicio_ibs", "cpr_dt_fim_ibs"},
                          "cpr_dt_fim_vigencia", "vxa_cd_classificacaotributaria")},
                 false,
                 Sempre(MontaCreditoPresumido)});
    {
      Definicao aliquotas{{"ALIQUOTAIBSCBS", "Alíquotas do IBS (estadual e municipal) e da CBS, por período e ato",
                           "texto separado por ponto e vírgula, com o cabeçalho Tributo;UF;Município;Início;Fim;Alíquota;Ato "
                           "(tributo CBS, IBSUF ou IBSMUN; UF e município em branco: todo o país; alíquota em branco: o "
                           "ato que ainda a fixará)",
                           "aliquotas-ibscbs.csv",
                           "Cada linha do arquivo soma-se às alíquotas do servidor, ou troca a do mesmo tributo, lugar e "
                           "início: nenhuma alíquota que o arquivo não traz deixa de valer. A próxima nota de cada estação "
                           "já toma as alíquotas carregadas."},
                          {"tributo", "inicio", "aliquota", "ato"},
                          {},
                          {Alvo{"auxiliares.aliquota_ibscbs", "aib_cd_aliquota",
                                {"aib_ds_tributo", "aib_ds_uf", "aib_cd_municipio", "aib_dt_inicio"},
                                {"aib_pc_aliquota", "aib_ds_ato"}, {}, "aib_dt_fim", "vxa_cd_aliquotaibscbs"}},
                          false,
                          MontaAliquota};
      aliquotas.acumula = true;
      v.push_back(std::move(aliquotas));
    }
    Alvo ajuste = Simples("auxiliares.ajuste_apuracao", "aap_cd_aap", {"aap_ds_codigo"}, {"aap_ds_descricao"},
                          "aap_dt_fim_vigencia", "vxa_cd_ajusteapuracao");
    ajuste.escopo = "aap_ds_codigo";
    v.push_back({{"AJUSTEAPURACAO", "Ajustes da apuração do ICMS (tabela 5.1.1 do SPED Fiscal, por estado)",
                  "arquivo de tabela do SPED (código|descrição|início|fim), ou texto separado por ponto e vírgula, "
                  "com o cabeçalho Código;Descrição", ""},
                 {"codigo", "descricao"},
                 {std::begin(kSpedCodigo), std::end(kSpedCodigo)},
                 {ajuste},
                 false,
                 Sempre(MontaAjuste("aap_ds_codigo", "aap_cd_aap", "aap_ds_descricao", "aap_dt_fim_vigencia", 6))});
    Alvo documento = Simples("auxiliares.ajuste_apuracao_diferencial", "aad_cd_aad", {"aad_ds_codigo"}, {"aad_ds_descricao"},
                             "aad_dt_fim_vigencia", "vxa_cd_ajusteapuracaodiferencial");
    documento.escopo = "aad_ds_codigo";
    v.push_back({{"AJUSTEAPURACAODIFERENCIAL",
                  "Ajustes de documento fiscal (tabela 5.3 do SPED Fiscal, por estado)",
                  "arquivo de tabela do SPED (código|descrição|início|fim), ou texto separado por ponto e vírgula, "
                  "com o cabeçalho Código;Descrição", ""},
                 {"codigo", "descricao"},
                 {std::begin(kSpedCodigo), std::end(kSpedCodigo)},
                 {documento},
                 false,
                 Sempre(MontaAjuste("aad_ds_codigo", "aad_cd_aad", "aad_ds_descricao", "aad_dt_fim_vigencia", 8))});
    struct Pequena {
      const char *nome, *descricao, *tabela, *chave, *coluna, *fim, *versao;
      std::size_t tamanho;
    };
    for (const Pequena& p : {
             Pequena{"CLASSERISCO", "Classes de risco dos produtos perigosos (ANTT)", "auxiliares.classe_risco",
                     "clr_cd_classe_risco", "clr_ds_descricao", "clr_dt_fim_vigencia", "vxa_cd_classerisco", 200},
             Pequena{"GRUPOEMBALAGEM", "Grupos de embalagem dos produtos perigosos (ANTT)", "auxiliares.grupo_embalagem",
                     "gem_cd_grupo_embalagem", "gem_ds_descricao", "gem_dt_fim_vigencia", "vxa_cd_grupoembalagem", 200},
             Pequena{"TIPOEMBARCACAO", "Tipos de embarcação (ANTAQ)", "auxiliares.tipo_embarcacao", "tem_cd_tipo_embarcacao",
                     "tem_ds_descricao", "tem_dt_fim_vigencia", "vxa_cd_tipoembarcacao", 60},
             Pequena{"BANDEIRATEF", "Bandeiras de cartão (códigos do leiaute da NF-e)", "auxiliares.bandeira_tef",
                     "btf_cd_bandeira_tef", "btf_ds_descricao", "btf_dt_fim_vigencia", "vxa_cd_bandeiratef", 60},
             Pequena{"NATUREZAOPERACAO", "Naturezas da operação", "auxiliares.natureza_operacao", "nop_cd_natureza_operacao",
                     "nop_ds_descricao", "nop_dt_fim_vigencia", "vxa_cd_naturezaoperacao", 100},
         })
      v.push_back({{p.nome, p.descricao, "texto separado por ponto e vírgula, com o cabeçalho Código;Descrição", ""},
                   {"codigo", "descricao"},
                   {},
                   {Simples(p.tabela, p.chave, {p.chave}, {p.coluna}, p.fim, p.versao)},
                   false,
                   Sempre(MontaCodigoDescricao(p.chave, p.coluna, p.tamanho))});
    return v;
  }();
  return d;
}

const Definicao* BuscaDefinicao(std::string_view nome) {
  const std::string n = qv::text::Maiusculas(std::string(qv::text::Apara(nome)));
  for (const auto& d : Definicoes())
    if (d.tabela.nome == n) return &d;
  return nullptr;
}

// The names a header may give a column beside the shipped file's own (the ANP's and the SPED's
// spreadsheets, saved as text).
std::string Canonico(const std::string& nome) {
  static const std::map<std::string, std::string, std::less<>> kSinonimos = {
      {"cod", "codigo"},          {"codigo anp", "codigo"},       {"codigo do produto", "codigo"},
      {"codigo produto", "codigo"}, {"descricao do produto", "descricao"}, {"produto", "descricao"},
      {"nome do produto", "descricao"}, {"data inicio", "inicio"},   {"data_inicio", "inicio"},
      {"data fim", "fim"},        {"data_fim", "fim"},
      // The official CST table of 12 December 2025 writes this indicator's name with a blank in it.
      {"ind_ gcredpresibszfm", "ind_gcredpresibszfm"}};
  const auto it = kSinonimos.find(nome);
  return it == kSinonimos.end() ? nome : it->second;
}

// A column of a header as the window and a refusal write it: the file may write it in any case, with
// or without its accents.
std::string Mostrada(std::string_view coluna) {
  static const std::map<std::string_view, std::string_view> kMostradas = {
      {"cfop", "CFOP"},     {"descricao", "Descrição"}, {"tributo", "Tributo"}, {"cst", "CST"},     {"uso", "Uso"},
      {"tabela", "Tabela"}, {"codigo", "Código"},       {"cest", "CEST"},       {"segmento", "Segmento"},
      {"item", "Item"},     {"ncms", "NCMs"},           {"ncm", "NCM"},         {"ex", "EX"},       {"nbs", "NBS"},
      {"pai", "Pai"},       {"bacen", "Bacen"},         {"iso", "ISO"},         {"nome", "Nome"},
      {"uf", "UF"},         {"municipio", "Município"}, {"inicio", "Início"},   {"fim", "Fim"},
      {"aliquota", "Alíquota"}, {"ato", "Ato"},
      {"cst-ibs/cbs", "CST-IBS/CBS"}, {"descricao cst-ibs/cbs", "Descrição CST-IBS/CBS"}, {"ind_gibscbs", "ind_gIBSCBS"},
      {"ind_gibscbsmono", "ind_gIBSCBSMono"}, {"ind_gred", "ind_gRed"}, {"ind_gdif", "ind_gDif"},
      {"ind_gtransfcred", "ind_gTransfCred"}, {"ind_gcredpresibszfm", "ind_gCredPresIBSZFM"},
      {"ind_gajustecompet", "ind_gAjusteCompet"}, {"ind_redutorbc", "ind_RedutorBC"},
      {"cclasstrib", "cClassTrib"}, {"descricao cclasstrib", "Descrição cClassTrib"}, {"predibs", "pRedIBS"}, {"predcbs", "pRedCBS"},
      {"ind_gtribregular", "ind_gTribRegular"}, {"ind_gcredpresoper", "ind_gCredPresOper"},
      {"ind_gestornocred", "ind_gEstornoCred"}, {"dinivig", "dIniVig"}, {"dfimvig", "dFimVig"},
      {"indnfeabi", "indNFeABI"}, {"indnfe", "indNFe"}, {"indnfce", "indNFCe"}, {"indcte", "indCTe"},
      {"indcteos", "indCTeOS"}, {"indbpe", "indBPe"}, {"indbpeta", "indBPeTA"}, {"indbpetm", "indBPeTM"},
      {"indnf3e", "indNF3e"}, {"indnfse", "indNFSe"}, {"indnfse via", "indNFSe Via"}, {"indnfcom", "indNFCom"},
      {"indnfag", "indNFAg"}, {"indnfgas", "indNFGas"}, {"inddere", "indDERE"}, {"ccredpres", "cCredPres"},
      {"ind_deduzcredpres", "ind_DeduzCredPres"}, {"ind_gcbscredpres", "ind_gCBSCredPres"},
      {"ind_gibscredpres", "ind_gIBSCredPres"}};
  const auto it = kMostradas.find(coluna);
  return std::string(it == kMostradas.end() ? coluna : it->second);
}

std::string TextoDoArquivo(std::string_view conteudo) {
  if (conteudo.find('\0') != std::string_view::npos)
    throw ArquivoRecusado(0, "o arquivo não é um texto (traz bytes nulos): é uma planilha? salve-a como texto separado por ;");
  const std::string_view sem = qv::text::SemBom(conteudo);
  return qv::text::Utf8Valido(sem) ? std::string(sem) : qv::text::Windows1252ParaUtf8(sem);
}

}  // namespace detail_tabelas

using namespace detail_tabelas;

namespace detail_tabelas {

// What a load does, by the table's kind: a whole table (the CSV) takes out of force the codes it lacks
// (of the states it has, where the table's codes are each a state's), a SPED file carries each code's
// validity and takes none, and the workstations' lists take the table at their next start.
std::string_view CargaDe(const Definicao& d) {
  if (!d.tabela.carga.empty()) return d.tabela.carga;
  const bool csv = !d.colunas.empty(), sped = !d.sped.empty();
  const bool escopo = std::any_of(d.alvos.begin(), d.alvos.end(), [](const Alvo& a) { return a.escopo != nullptr; });
  if (!csv)
    return "O arquivo do SPED traz a vigência de cada código: nenhum código que ele não traz deixa de valer. Cada "
           "estação busca a tabela nova no seu próximo início.";
  if (sped && escopo)
    return "Um arquivo separado por ponto e vírgula traz a tabela inteira dos estados que traz: os códigos desses "
           "estados que ele não traz deixam de ser oferecidos nos documentos novos e continuam nos que já os trazem; um "
           "arquivo do SPED traz a vigência de cada código e não tira nenhum. Cada estação busca a tabela nova no seu "
           "próximo início.";
  if (sped)
    return "Um arquivo separado por ponto e vírgula traz a tabela inteira: os códigos que ele não traz deixam de ser "
           "oferecidos nos documentos novos e continuam nos que já os trazem; um arquivo do SPED traz a vigência de cada "
           "código e não tira nenhum. Cada estação busca a tabela nova no seu próximo início.";
  return "O arquivo traz a tabela inteira: os códigos que ele não traz deixam de ser oferecidos nos documentos novos e "
         "continuam nos que já os trazem. Cada estação busca a tabela nova no seu próximo início.";
}

}  // namespace detail_tabelas

std::span<const Tabela> Tabelas() {
  static const std::vector<Tabela> t = [] {
    std::vector<Tabela> v;
    for (const auto& d : Definicoes()) {
      v.push_back(d.tabela);
      v.back().carga = CargaDe(d);
    }
    return v;
  }();
  return t;
}

const Tabela* BuscaTabela(std::string_view nome) {
  const Definicao* d = BuscaDefinicao(nome);
  if (!d) return nullptr;
  for (const auto& t : Tabelas())
    if (t.nome == d->tabela.nome) return &t;
  return nullptr;
}

Lida Le(std::string_view tabela, std::string_view nomeArquivo, std::string_view conteudo) {
  if (conteudo.size() > kTabelaMaxima)
    throw ArquivoRecusado(0, "o arquivo tem mais de " + std::to_string(kTabelaMaxima >> 20) +
                                 " MiB, o máximo que se lê de uma tabela oficial");
  const Definicao* def = BuscaDefinicao(tabela);
  if (!def) throw std::invalid_argument("tabela oficial desconhecida: " + std::string(tabela));
  const std::string texto = TextoDoArquivo(conteudo);
  const std::size_t fimPrimeira = texto.find('\n');
  const std::string primeira = texto.substr(0, fimPrimeira);
  const bool sped = !def->sped.empty() && primeira.find('|') != std::string::npos && primeira.find(';') == std::string::npos;
  if (!sped && def->colunas.empty())
    throw ArquivoRecusado(0, "esta tabela é carregada do arquivo de tabela do SPED, com os campos separados por |");
  auto registros = Registros(texto, sped ? '|' : ';');

  std::map<std::string, std::size_t> indice;
  std::string cabecalho;
  std::size_t primeiroDado = 0;
  if (sped) {
    // The SPED's records open and close with `|`; its header line (the table's name and version)
    // has no code where a record has it.
    for (auto& r : registros) {
      if (!r.campos.empty() && r.campos.front().empty()) r.campos.erase(r.campos.begin());
      if (!r.campos.empty() && Apara(r.campos.back()).empty() && r.campos.size() > def->sped.size() - 2)
        r.campos.pop_back();
    }
    for (std::size_t i = 0; i < def->sped.size(); ++i) indice[def->sped[i]] = i;
    // The dates are the record's last two fields, wherever the table's own ones end.
    for (auto& r : registros) {
      if (r.campos.size() < def->sped.size() && r.campos.size() >= 4) {
        std::vector<std::string> ajustados(def->sped.size());
        ajustados[0] = r.campos[0];
        ajustados[1] = r.campos[1];
        ajustados[def->sped.size() - 2] = r.campos[r.campos.size() - 2];
        ajustados[def->sped.size() - 1] = r.campos[r.campos.size() - 1];
        r.campos = std::move(ajustados);
      }
    }
  } else {
    if (registros.empty()) throw ArquivoRecusado(0, "o arquivo está vazio");
    const auto& h = registros.front();
    for (std::size_t i = 0; i < h.campos.size(); ++i) indice.emplace(Canonico(Nome(h.campos[i])), i);
    std::string faltam;
    for (const char* c : def->colunas)
      if (!indice.count(c)) faltam += (faltam.empty() ? "" : ", ") + Mostrada(c);
    if (!faltam.empty()) {
      std::string esperado;
      for (const char* c : def->colunas) esperado += (esperado.empty() ? "" : ";") + Mostrada(c);
      throw ArquivoRecusado(h.linha, "o cabeçalho deve trazer as colunas " + esperado + " (faltam: " + faltam +
                                         "), separadas por ponto e vírgula");
    }
    primeiroDado = 1;
  }
  if (registros.size() <= primeiroDado) throw ArquivoRecusado(0, "o arquivo não traz nenhum registro além do cabeçalho");

  Montagem m(def->alvos, def->aceitaRepetidos);
  const Construtor monta = def->monta();
  std::size_t lidos = 0;
  for (std::size_t i = primeiroDado; i < registros.size(); ++i) {
    const auto& r = registros[i];
    m.SetLinhaAtual(r.linha);
    try {
      monta(Campos(indice, r), m, sped, nomeArquivo, cabecalho);
    } catch (const Falha& f) {
      // The SPED's file opens with a line of the table's name and version, which no record of its
      // codes is: a first line that the table refuses, and whose first field is no code (it holds a
      // blank or a sign, or stands alone), is that header.
      const std::string primeiro = r.campos.empty() ? std::string() : Apara(r.campos.front());
      const bool titulo = r.campos.size() < 2 || primeiro.empty() ||
                          !std::all_of(primeiro.begin(), primeiro.end(), [](char x) { return std::isalnum(static_cast<unsigned char>(x)); });
      if (sped && i == 0 && titulo) {
        for (const auto& c : r.campos) cabecalho += c + "|";
        continue;
      }
      throw ArquivoRecusado(r.linha, f.what());
    }
    ++lidos;
  }
  if (lidos == 0) throw ArquivoRecusado(0, "o arquivo não traz nenhum registro além do cabeçalho");

  json alvos = json::array();
  for (std::size_t i = 0; i < def->alvos.size(); ++i) {
    const auto& linhas = m.Linhas(i);
    // A file of some taxes only (the CST table's) leaves the others' tables as they are.
    if (linhas.empty()) continue;
    const Alvo& a = def->alvos[i];
    json j{{"tabela", a.tabela},   {"chave", a.chave}, {"naturais", a.naturais}, {"sempre", a.sempre},
           {"vazias", a.vazias},   {"fim", a.fim},     {"retira", !sped && !def->acumula},        {"versoes", json::array({a.versao})},
           {"linhas", linhas}};
    if (a.versaoEmpresa) j["versao_empresa"] = a.versaoEmpresa;
    if (a.escopo) j["escopo"] = {{"coluna", a.escopo}, {"prefixo", 2}};
    alvos.push_back(std::move(j));
  }
  if (alvos.empty()) throw ArquivoRecusado(0, "o arquivo não traz nenhum código desta tabela");
  Lida lida;
  lida.tabela = std::string(def->tabela.nome);
  lida.arquivo = std::string(nomeArquivo);
  lida.digest = qv::text::Sha256Hex(conteudo);
  lida.registros = lidos;
  lida.alvos = alvos.dump();
  return lida;
}

Resultado Carrega(Database& dono, const Lida& lida, Origem origem, std::int64_t usuario, std::int64_t empresa,
                  const Redirecao& para) {
  json alvos = qv::text::LeJsonExterno<json>(lida.alvos, "A leitura da tabela", qv::text::kJsonSemLimiteDeTamanho);
  const auto troca = [&](const std::string& tabela) {
    const auto it = para.find(tabela);
    return it == para.end() ? tabela : it->second;
  };
  for (auto& a : alvos) {
    a["tabela"] = troca(a["tabela"].get<std::string>());
    if (para.count("auxiliares.versao_auxiliares")) a["tabela_versao"] = troca("auxiliares.versao_auxiliares");
    if (para.count("public.versaoauxiliares_empresa")) a["tabela_versao_empresa"] = troca("public.versaoauxiliares_empresa");
  }
  json carga{{"tabela", lida.tabela},
             {"origem", origem == Origem::Programa ? "programa" : origem == Origem::Comando ? "comando" : "janela"},
             {"arquivo", lida.arquivo},
             {"digest", lida.digest},
             {"lidas", lida.registros},
             {"alvos", std::move(alvos)}};
  if (usuario) carga["usuario"] = usuario;
  if (empresa) carga["empresa"] = empresa;
  if (para.count("sigilo.carga_tabela_oficial")) carga["registro"] = troca("sigilo.carga_tabela_oficial");
  const auto linhas = dono.chama(
      {"SELECT alvo, incluidas, alteradas, retiradas FROM sigilo.carrega_tabela_oficial(" + sqlLiteral(carga.dump()) + "::jsonb)",
       false},
      WriteContext{});
  Resultado r;
  for (const auto& l : linhas) {
    r.feita = true;
    r.alvos.push_back({l[0].get<std::string>(), l[1].get<std::int64_t>(), l[2].get<std::int64_t>(), l[3].get<std::int64_t>()});
  }
  return r;
}

std::vector<std::string> CarregaDoPrograma(Database& dono) {
  // A cheap look first: the tables whose copy is loaded already, or which an installation loaded,
  // are not read at all; the function checks again under its lock.
  std::set<std::string> feitas;
  json digests = json::object();
  for (const auto& t : Tabelas())
    if (!t.arquivo.empty()) digests[std::string(t.nome)] = qv::text::Sha256Hex(Embutida(t.arquivo));
  const auto lidas = dono.consulta(
      {{"SELECT d.key FROM jsonb_each_text(" + sqlLiteral(digests.dump()) + "::jsonb) AS d "
        "WHERE EXISTS (SELECT FROM sigilo.carga_tabela_oficial c WHERE c.cto_ds_tabela = d.key AND c.cto_ds_digest = d.value) "
        "   OR (SELECT c.cto_fl_origem FROM sigilo.carga_tabela_oficial c WHERE c.cto_ds_tabela = d.key "
        "        ORDER BY c.cto_cd_carga DESC LIMIT 1) <> 'programa'",
        false}});
  for (const auto& l : lidas[0]["linhas"]) feitas.insert(l[0].get<std::string>());
  std::vector<std::string> carregadas;
  for (const auto& t : Tabelas()) {
    if (t.arquivo.empty() || feitas.count(std::string(t.nome))) continue;
    const Lida lida = Le(t.nome, std::string("data/") + std::string(t.arquivo), Embutida(t.arquivo));
    if (Carrega(dono, lida, Origem::Programa).feita) carregadas.emplace_back(t.nome);
  }
  return carregadas;
}

int ComandoCarregaTabela(Database& dono, const std::string& tabela, const std::string& caminho, std::ostream& saida,
                         std::ostream& erro) {
  if (!BuscaTabela(tabela)) {
    erro << "tabela oficial desconhecida: " << tabela << "; as tabelas são:";
    for (const auto& t : Tabelas()) erro << ' ' << t.nome;
    erro << '\n';
    return 2;
  }
  std::optional<std::string> conteudo;
  try {
    conteudo = qv::text::LeArquivo(caminho, kTabelaMaxima, "uma tabela oficial");
  } catch (const qv::text::ArquivoGrandeDemais& e) {
    erro << e.what() << '\n';
    return 2;
  }
  if (!conteudo) {
    erro << caminho << ": o arquivo não pôde ser lido\n";
    return 2;
  }
  try {
    const auto lida = Le(tabela, std::filesystem::path(caminho).filename().string(), *conteudo);
    const auto r = Carrega(dono, lida, Origem::Comando);
    saida << lida.tabela << ": " << lida.registros << " registros lidos de " << caminho << '\n';
    for (const auto& a : r.alvos)
      saida << "  " << a.alvo << ": " << a.incluidas << " incluídos, " << a.alteradas << " alterados, " << a.retiradas
            << " fora de vigência\n";
    return 0;
  } catch (const ArquivoRecusado& e) {
    erro << caminho << ": " << e.what() << "; nada foi carregado\n";
  } catch (const StatementError& e) {
    erro << caminho << ": " << e.what() << '\n';
  }
  return 1;
}

std::vector<std::string> AliquotasQueFaltam(Database& dono, const std::string& dia, const Redirecao& para) {
  const auto it = para.find("auxiliares.aliquota_ibscbs");
  const std::string tabela = it == para.end() ? "auxiliares.aliquota_ibscbs" : it->second;
  const std::string hoje = dia.empty() ? "current_date" : sqlLiteral(dia) + "::date";
  // The national row in force on each day (the one starting last), or none.
  const auto r = dono.consulta(
      {{"SELECT t.tributo, to_char(d.dia, 'YYYY'), to_char(d.dia, 'DD/MM/YYYY'), d.dia = h.hoje, a.aib_ds_ato "
        "FROM (SELECT " + hoje + ") AS h (hoje) "
        "CROSS JOIN (VALUES (1, 'CBS'), (2, 'IBSUF'), (3, 'IBSMUN')) AS t (ordem, tributo) "
        "CROSS JOIN LATERAL (SELECT h.hoje UNION ALL SELECT make_date(extract(year FROM h.hoje)::int + 1, 1, 1) "
        "                    WHERE extract(month FROM h.hoje) >= 10) AS d (dia) "
        "LEFT JOIN LATERAL (SELECT aib_ds_ato, aib_pc_aliquota FROM " + tabela + " "
        "  WHERE aib_ds_tributo = t.tributo AND aib_ds_uf IS NULL AND aib_cd_municipio IS NULL AND aib_dt_inicio <= d.dia "
        "    AND (aib_dt_fim IS NULL OR aib_dt_fim >= d.dia) ORDER BY aib_dt_inicio DESC, aib_cd_aliquota DESC LIMIT 1) AS a ON true "
        "WHERE a.aib_pc_aliquota IS NULL ORDER BY d.dia, t.ordem",
        false}});
  std::vector<std::string> avisos;
  for (const auto& l : r[0]["linhas"]) {
    const std::string tributo = l[0].get<std::string>();
    const std::string nome = tributo == "CBS" ? "da CBS" : tributo == "IBSUF" ? "do IBS estadual" : "do IBS municipal";
    const std::string ano = l[1].get<std::string>();
    std::string aviso = "Não há alíquota " + nome + " para " + ano + " (" + (l[3].get<bool>() ? "vigente em " : "a partir de ") +
                        l[2].get<std::string>() + "): ";
    aviso += l[4].is_string() ? "falta o ato que a fixa, " + l[4].get<std::string>() + ". " : "nenhum ato a fixa nesta tabela. ";
    aviso += "As notas de " + ano + " que a levam não são enviadas até que o operador da instalação a carregue em "
             "Utilitários › Tabelas Oficiais, tabela ALIQUOTAIBSCBS, ou com o comando quorvane-server carrega-tabela "
             "ALIQUOTAIBSCBS ARQUIVO.";
    avisos.push_back(std::move(aviso));
  }
  return avisos;
}

std::string_view Embutida(std::string_view arquivo) {
  static const std::map<std::string_view, std::string_view (*)()> kArquivos = {
      {"cfop.csv", &dados::Cfop},   {"cst.csv", &dados::Cst},         {"natureza-receita.csv", &dados::NaturezaReceita},
      {"cest.csv", &dados::Cest},   {"ncm-vigente.csv", &dados::NcmVigente}, {"nbs.csv", &dados::Nbs},
      {"cnae.csv", &dados::Cnae},   {"paises-bacen.csv", &dados::PaisesBacen}, {"cst-ibscbs.csv", &dados::CstIbsCbs},
      {"cclasstrib.csv", &dados::ClassificacaoTributaria}, {"ccredpres.csv", &dados::CreditoPresumido},
      {"aliquotas-ibscbs.csv", &dados::AliquotasIbsCbs}};
  const auto it = kArquivos.find(arquivo);
  return it == kArquivos.end() ? std::string_view() : it->second();
}

}  // namespace qvserver::tabelas
