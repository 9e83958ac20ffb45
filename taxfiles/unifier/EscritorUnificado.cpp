// The writer of the unified file: block 0 joined, the establishments' documents in key order, block
// M, the fixed empty blocks, every closing count and block 9 on the EFD floor; and the whole run.

#include "taxfiles/unifier/UnificadorSpedContribuicoes.h"

#include "platform/text/Arquivo.h"
#include "platform/text/Efd.h"
#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

#include <array>
#include <system_error>

namespace qv::taxfiles::unifier {

namespace {

namespace fs = std::filesystem;
using text::efd::TEscritorEfd;

// Runs the whole unification and produces the text of the unified file. UnificaSped clears the
// unifier, reads both files into it, joins the transport groups, checks period and origins, asks
// about registers that would be left out, and then has GeraLinhas build the lines that it encodes
// and saves. GeraLinhas draws on the tables and groups the reader filled and changes some of them
// on the way, so it is meant for one run per reading. It also sets the month and company name that
// NomeArquivo needs, so the name can only be asked for afterwards.
const char* const kDataInvalida = "Data inicial inválida no registro 0000 do arquivo da matriz.";
const char* const kOrigensDiferentes =
    "Os arquivos da matriz e da filial devem ser diferentes, da mesma empresa e do mesmo período.";

// Month names of the file name, as the users' Portuguese has them: letters a to z upper-cased, the
// cedilla of March left as it is.
const std::array<const char*, 12> kMeses = {"JANEIRO", "FEVEREIRO", "MAR\xC3\xA7O", "ABRIL",  "MAIO",     "JUNHO",
                                            "JULHO",   "AGOSTO",    "SETEMBRO",    "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

struct Periodo {
  int dia = 0, mes = 0, ano = 0;
};

// The month must be 1 to 12, as it indexes the array; LePeriodo tests it before calling. 2024 and
// 2000 are leap years, 1900 is not.
int DiasDoMes(int mes, int ano) {
  static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
  return mes == 2 && bissexto ? 29 : dias[mes - 1];
}

// The parts are stored before they are checked, so on false the period may hold an impossible date
// such as 29 February 2023.
bool LePeriodo(const std::string& ddmmyyyy, Periodo& p) {
  if (ddmmyyyy.size() != 8 || !text::TodosDigitos(ddmmyyyy)) return false;
  p.dia = text::InteiroCampo<int>(ddmmyyyy.substr(0, 2), "dia");
  p.mes = text::InteiroCampo<int>(ddmmyyyy.substr(2, 2), "mês");
  p.ano = text::InteiroCampo<int>(ddmmyyyy.substr(4, 4), "ano");
  return p.ano >= 1 && p.mes >= 1 && p.mes <= 12 && p.dia >= 1 && p.dia <= DiasDoMes(p.mes, p.ano);
}

void Escreve(TEscritorEfd& e, const std::vector<std::string>& linhas) {
  for (const auto& l : linhas) e.Registro(text::efd::Campos(l));
}

}  // namespace

void TUnificadorSpedContribuicoes::ConferePeriodo() const {
  // Tabela has no const form; the cast serves only to read the record.
  const auto& t = const_cast<TUnificadorSpedContribuicoes*>(this)->Tabela("0000", 'M');
  Periodo p;
  if (t.Registros().empty() || !LePeriodo(t.Valor(0, "DT_INI"), p)) throw EUnificacao(kDataInvalida);
}

void TUnificadorSpedContribuicoes::ConfereOrigens() {
  const auto& m = Tabela("0000", 'M');
  const auto& f = Tabela("0000", 'F');
  if (m.Registros().empty() || f.Registros().empty()) throw EUnificacao(kOrigensDiferentes);
  const std::string cm = text::SoDigitos(m.Valor(0, "CNPJ")), cf = text::SoDigitos(f.Valor(0, "CNPJ"));
  const std::string dm = m.Valor(0, "DT_INI"), df = f.Valor(0, "DT_INI");
  // The CNPJs must differ but share their first eight digits. Of the dates only month and year
  // count: "01032024" and "15032024" both leave "032024". The length tests come before the substr
  // calls, which would throw on a too short value.
  if (cm == cf || cm.size() < 8 || cf.size() < 8 || cm.substr(0, 8) != cf.substr(0, 8) || dm.size() != 8 ||
      df.size() != 8 || dm.substr(2) != df.substr(2))
    throw EUnificacao(kOrigensDiferentes);
}

std::vector<std::string> TUnificadorSpedContribuicoes::GeraLinhas(const TOpcoesUnificacao& opcoes) {
  // Guarantees that 0000 exists and its date is valid; the front() and the unchecked LePeriodo
  // below depend on it.
  ConferePeriodo();
  auto& t0000 = Tabela("0000", 'M');
  TRegistro abertura = t0000.Registros().front();
  Periodo p;
  LePeriodo(t0000.Valor(0, "DT_INI"), p);
  // The period is widened to the full month: a start of 15 February 2024 gives the 1st to the
  // 29th.
  abertura[t0000.Coluna("DT_INI")] = text::efd::Data(p.ano, p.mes, 1);
  abertura[t0000.Coluna("DT_FIN")] = text::efd::Data(p.ano, p.mes, DiasDoMes(p.mes, p.ano));
  mesAno_ = std::string(kMeses[static_cast<std::size_t>(p.mes - 1)]) + "_" + std::to_string(p.ano) + "_";
  nomeMatriz_ = t0000.Valor(0, "NOME");
  std::string& tipo = abertura[t0000.Coluna("TIPO_ESCRIT")];
  // The option can only turn the file into a rectifying one; a head office file already of type
  // "1" stays so without it.
  if (opcoes.retificado) tipo = "1";
  // A rectifying file names the filing it replaces.
  std::string& recibo = abertura[t0000.Coluna("NUM_REC_ANTERIOR")];
  if (tipo == "1") {
    // A receipt number in the head office's file wins over the one given in the options.
    if (text::Apara(recibo).empty()) recibo = std::string(text::Apara(opcoes.reciboAnterior));
    if (recibo.empty())
      throw EUnificacao("Informe o número do recibo da escrituração anterior: o arquivo unificado é retificador.");
  } else {
    recibo.clear();
  }

  // These checks come before any block 0 line is written, because ConfereBloco0Unico also removes
  // the repeated records from the tables that are written below.
  ConfereCodigos();
  ConfereBloco0Unico("0190", "UNID");
  ConfereBloco0Unico("0400", "COD_NAT");
  ConfereBloco0Unico("0450", "COD_INF");
  auto& u0500 = Tabela("0500", 'U');
  for (const auto& r : Tabela("0500", 'M').Registros()) u0500.Acrescenta(r);
  const std::size_t codCta = u0500.Coluna("COD_CTA");
  for (const auto& r : Tabela("0500", 'F').Registros()) {
    bool existe = false;
    // Accounts are compared by code alone: when both files have one, the head office's record
    // stays and the branch's is dropped, even if the rest differs.
    for (const auto& x : u0500.Registros()) existe = existe || x[codCta] == r[codCta];
    if (!existe) u0500.Acrescenta(r);
  }

  std::vector<std::string> saida;
  TEscritorEfd e(text::efd::TipoEfd::Contribuicoes, [&](std::string_view l) {
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.remove_suffix(1);
    // Lines are kept without their ending, since UnificaSped adds one to each when it joins them.
    saida.emplace_back(l);
  });
  if (!temI001_) e.Dispensa('I');
  e.Registro(abertura);
  e.Bloco('0', true);
  for (const char* reg : {"0100", "0110"})
    for (const auto& r : Tabela(reg, 'M').Registros()) e.Registro(r);
  for (char o : {'M', 'F'})
    for (const char* reg : {"0140", "0150", "0190", "0200", "0400", "0450"})
      for (const auto& r : Tabela(reg, o).Registros()) e.Registro(r);
  for (const auto& r : u0500.Registros()) e.Registro(r);

  // Every block opens, with IND_MOV "1" when nothing of it was carried, so each count is right.
  for (const auto& [bloco, grupo] : {std::pair{'A', "A100PorCnpj"}, {'C', "C100PorCnpj"}, {'D', "D100PorCnpj"}}) {
    // The documents are gathered first because the opening line has to say whether the block has
    // any.
    std::vector<std::string> lista;
    DescarregaGrupos(lista, grupos_.at(grupo));
    e.Bloco(bloco, !lista.empty());
    Escreve(e, lista);
  }
  e.Bloco('F', false);
  if (temI001_) e.Bloco('I', false);

  std::vector<std::string> m400, m800;
  DescarregaGrupos(m400, grupos_.at("M400M410PorCst"));
  DescarregaGrupos(m800, grupos_.at("M800M810PorCst"));
  std::vector<TRegistro> blocoM;
  if (opcoes.gerarApuracaoBlocoM) {
    UnificaBlocoM();
    // The settlement is redone only with at most one credit in the unified M100; with more, the
    // merged sums stand.
    if (Tabela("M100", 'U').Registros().size() <= 1) ApuraBlocoM();
  }
  // Each credit followed by its details, as the layout's hierarchy reads them.
  auto comDetalhes = [&](const char* credito, const char* detalhe, std::vector<const char*> chaves) {
    auto& c = Tabela(credito, 'U');
    auto& d = Tabela(detalhe, 'U');
    std::vector<bool> escrito(d.Registros().size(), false);
    for (std::size_t i = 0; i < c.Registros().size(); ++i) {
      blocoM.push_back(c.Registros()[i]);
      std::string chave;
      // Builds the same key that Roteia stored as the details' parent, such as "101|0" for credit
      // 101 of origin 0.
      for (const char* k : chaves) chave += (chave.empty() ? "" : "|") + std::string(text::Apara(c.Valor(i, k)));
      for (std::size_t j = 0; j < d.Registros().size(); ++j)
        if (!escrito[j] && d.Pai(j) == chave) {
          blocoM.push_back(d.Registros()[j]);
          // The mark keeps a detail from being written twice when two credits have the same key.
          // Details that match no credit follow after the last one.
          escrito[j] = true;
        }
    }
    for (std::size_t j = 0; j < d.Registros().size(); ++j)
      if (!escrito[j]) blocoM.push_back(d.Registros()[j]);
  };
  auto tabela = [&](const char* reg) {
    for (const auto& r : Tabela(reg, 'U').Registros()) blocoM.push_back(r);
  };
  auto linhas = [&](const std::vector<std::string>& ls) {
    for (const auto& l : ls) blocoM.push_back(text::efd::Campos(l));
  };
  // The contribution for PIS goes out complete, receipts included, before the one for COFINS
  // starts.
  comDetalhes("M100", "M105", {"COD_CRED", "IND_CRED_ORI"});
  tabela("M200");
  tabela("M205");
  tabela("M210");
  linhas(m400);
  comDetalhes("M500", "M505", {"COD_CRED"});
  tabela("M600");
  tabela("M605");
  tabela("M610");
  linhas(m800);
  e.Bloco('M', !blocoM.empty());
  for (const auto& r : blocoM) e.Registro(r);
  e.Encerra();
  return saida;
}

std::string TUnificadorSpedContribuicoes::NomeArquivo(const std::tm& agora) const {
  // The stamp takes 20 characters and the terminator, as in "_31_12_2024_23_59_59", so 32 are
  // enough.
  char quando[32];
  std::strftime(quando, sizeof quando, "_%d_%m_%Y_%H_%M_%S", &agora);
  // The company's name from the file must not lead the file out of its folder.
  return "SPEDPISCOFINS_UNIFICADO_" + mesAno_ + text::NomeArquivoSeguro(nomeMatriz_) + quando + ".txt";
}

// Returns the path of the saved file, or an empty path when the user declines or the file is not
// there afterwards; other failures are thrown.
fs::path UnificaSped(TUnificadorSpedContribuicoes& u, const TExecucaoUnificacao& x) {
  struct Limpeza {
    TUnificadorSpedContribuicoes& u;
    // Being a destructor, this empties the unifier on each way out, exceptions included.
    ~Limpeza() { u.LimpaDataSets(); }
  } limpeza{u};
  u.LimpaDataSets();
  std::error_code ec;
  // Also catches two different paths to one file. If a path does not exist the answer is false,
  // and the reading below reports it.
  if (fs::equivalent(x.arquivoMatriz, x.arquivoFilial, ec)) throw EUnificacao(kOrigensDiferentes);
  auto le = [](const fs::path& p, const char* qual) {
    const auto bytes = text::LeArquivo(p);
    if (!bytes) throw EUnificacao(std::string("Não foi possível ler o arquivo da ") + qual + ": " + p.string());
    return LinhasDoArquivo(*bytes);
  };
  u.LeArquivoSped(le(x.arquivoMatriz, "matriz"), 'M');
  u.LeArquivoSped(le(x.arquivoFilial, "filial"), 'F');
  // Needs both files read, so that the D010 groups of both are there to receive the documents.
  u.JuntaGruposD();
  u.ConferePeriodo();
  u.ConfereOrigens();
  if (!u.RegistrosNaoUnificados().empty()) {
    const std::string lista = "Registros não unificados: " + u.ListaNaoUnificados();
    if (x.registraLog) x.registraLog(lista);
    // Without a confirma callback the answer counts as no, and nothing is written.
    if (!x.confirma || !x.confirma(lista + "\r\nDeseja gerar o arquivo sem eles?")) return {};
  }
  const auto linhas = u.GeraLinhas(x.opcoes);
  std::string bytes;
  for (const auto& l : linhas) bytes += text::Utf8ParaWindows1252(l) + "\r\n";
  if (!fs::is_directory(x.pasta, ec)) {
    // Creates just the last folder of the path; its parent must already exist.
    fs::create_directory(x.pasta, ec);
    if (ec) throw EUnificacao("Não foi possível criar a pasta " + x.pasta.string() + ": " + ec.message());
  }
  const fs::path arquivo = x.pasta / u.NomeArquivo(x.agora);
  text::GravaArquivo(arquivo, bytes);
  return fs::exists(arquivo, ec) ? arquivo : fs::path();
}

}  // namespace qv::taxfiles::unifier
