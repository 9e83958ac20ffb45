// The Sintegra file from one ordered stream of the month, read once. One statement reads the
// month's participants, then its documents (escrituracao.documentos, computed once) with their items
// (escrituracao.itens_consulta over those documents), each document's rows in the order of the
// registers: the documents of record 50 by date, model, series and number, then the CT-e of 70 by
// date, series and number; a document's items by CFOP, rate and CST, which are its analytic lines.
// The one sort (in memory: the generation's work_mem) hands the rows straight out: the program sums
// each analytic line's and each CFOP's amounts exactly as their rows pass, which window aggregates
// over the same order did at the database's cost of keeping every row of a partition four times over.
// From each row as it passes: the line of 50 when its analytic line ends, the 51 and 53 when its CFOP
// does, the item's 54 (a document's items kept until it ends, then written by their number), the 70
// of a CT-e; the participants the checks confer, and the products of 75 with their greatest IPI rate and ST base per unit, which record 75 takes from every
// item of the month (NFC-e's too, which the stream carries for that alone); and each document for the
// checks of its access key and of its being written in the file (the service notes taken of a model
// with a key come for the key's check alone). No table of the month is made. Apart from the stream:
// the establishment, the inventory (74), the named products' own columns (75) and the people's check;
// a check of keys or documents that fails reads the documents again in their own order, to name the
// first that fails, as the checks name it.
#include "server/taxfiles/SintegraGenerator.h"

#include "platform/data/Decimal.h"
#include "platform/text/Texto.h"
#include "platform/text/Leiaute.h"
#include "server/Database.h"
#include "server/taxfiles/EfdCampos.h"
#include "server/taxfiles/VerificacaoArquivo.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <initializer_list>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <string_view>
#include <vector>

namespace qvserver {

namespace sintegradetail {

// The manual's alphanumeric fields take plain letters: accents taken off, capitals, nothing outside
// printable ASCII.
std::string Alfa(std::string_view texto) { return qv::text::Maiusculas(qv::text::RetirarAcentos(texto, true)); }

using Soma = spedfiscaldetail::SomaExata;

// A number of the database (numeric's text) with `casas` implied decimals, half away from zero: a
// plain number read at once (a month's items carry hundreds of thousands), any other text as Decimal
// reads it.
std::int64_t Implicito(std::string_view numero, int casas) {
  Soma soma;
  if (soma.Mais(numero)) return soma.Implicito(casas);
  const auto d = qv::data::Decimal::Parse(numero);
  if (!d) return 0;
  const qv::data::Decimal r = d->Arredonda(casas);
  std::int64_t v = 0;
  for (char c : r.Digitos()) v = v * 10 + (c - '0');
  return r.Negativo() ? -v : v;
}

// "yyyy-mm-dd" as the manual's AAAAMMDD.
std::string Data(std::string_view iso) {
  std::string d;
  for (char c : iso)
    if (c >= '0' && c <= '9') d += c;
  return d.size() == 8 ? d : std::string(8, '0');
}

// The file's lines, each made from its fields' values by the manual's table of its register
// (leiaute::LinhaPosicional): a value that does not fit its field is refused, naming it. Each
// register's lines are kept apart and the file is their concatenation in the registers' order (10,
// 11, 50, 51, 53, 54, 70, 74, 75, 90: the manual's, which is also their codes' order), so that lines
// of several registers can be made from one row as the month's stream passes.
class Linhas {
 public:
  void Add(const std::vector<std::string>& campos) {
    Registro& r = registros_[campos.front()];
    r.texto += qv::text::leiaute::LinhaPosicional(qv::text::leiaute::Sintegra(), campos);
    r.texto += "\r\n";
    ++r.linhas;
    ++total_;
  }
  // Each register's count of lines, in the registers' order.
  std::vector<std::pair<std::string, long>> Contagem() const {
    std::vector<std::pair<std::string, long>> c;
    for (const auto& [tipo, r] : registros_) c.emplace_back(tipo, r.linhas);
    return c;
  }
  long Total() const { return total_; }
  void Escreve(std::string& out) {
    for (auto& [tipo, r] : registros_) {
      out += r.texto;
      std::string().swap(r.texto);
    }
  }

 private:
  struct Registro {
    std::string texto;
    long linhas = 0;
  };
  std::map<std::string, Registro> registros_;
  long total_ = 0;
};

// A whole number as a numeric field's digits.
std::string Digitos(std::int64_t v) { return std::to_string(v); }

struct Estabelecimento {
  std::string cnpj, ie, nome, municipio, uf, logradouro, numero, complemento, bairro, cep, fone, responsavel, codMun;
};

// The register a document of the file goes to, for the checks' messages.
// Records 50 and 70 carry no access key; a key the document has is still conferred with the record.
verificacao::CampoDaChave RegistroDoDocumento(std::string_view tipo, std::string_view) {
  return {tipo == "CTE" || tipo == "NFSE_ENTRADA" ? "70" : "50", ""};
}

struct Participante {
  std::string documento, ie, uf;
};

// The participant's document as the manual's CNPJ field (a CPF zero-filled to 14) and its state
// registration ("ISENTO" when it has none).
Participante DoParticipante(std::string_view cnpj, std::string_view cpf, std::string_view ie, std::string_view uf) {
  return {std::string(cnpj.empty() ? cpf : cnpj), ie.empty() ? "ISENTO" : std::string(ie), std::string(uf)};
}

char Situacao(std::string_view letra) {
  switch (letra.empty() ? 'A' : letra[0]) {
    case 'C': return 'S';
    case 'D': return '2';
    case 'I': return '4';
    default: return 'N';
  }
}

// The purpose written: the window's fourth choice ("5-Desfazimento") comes as 4, and is the
// manual's code 5.
char Finalidade(int finalidade) {
  switch (finalidade) {
    case 2: return '2';
    case 3: return '3';
    case 4: return '5';
    default: return '1';
  }
}

// The manual's freight modality (record 70, field 16: 1 CIF, 2 FOB, 0 others) of EFD's IND_FRT, who
// contracted the transport: the sender (0) is CIF, the recipient (1) FOB, anyone else neither.
std::string ModalidadeDoFrete(std::string_view indFrt) {
  if (indFrt == "0") return "1";
  if (indFrt == "1") return "2";
  return "0";
}

// Where the file writes each document of the period, by the manual's registers and their lists of
// models: the notes of models 01, 04 and 55 in 50, and there too the electricity, communication and
// telecommunication bills (06, 21, 22) the company received, which 50 takes on entries alone (the
// issuer of a 21 or 22 writes record 76, which this file does not keep: such a note is named and no
// file goes); the CT-e issued and taken in 70, each by its participant's CNPJ (or CPF), model, series
// and number (the last six digits). The manual lists no NFC-e, CF-e SAT or CT-e OS, and keeps no
// service of the ISS.
verificacao::Destino OndeVai(const verificacao::DocumentoDoPeriodo& d) {
  const std::string numero = d.numero.size() > 6 ? d.numero.substr(d.numero.size() - 6) : d.numero;
  if ((d.tipo == "NFE" || d.tipo == "ENTRADA") &&
      (verificacao::DoModelo(d, {"01", "04", "55"}) || (!d.propria && verificacao::DoModelo(d, {"06", "21", "22"}))))
    return {"50", {{"CNPJ", d.documentoParticipante}, {"MODELO", d.modelo}, {"SERIE", d.serie}, {"NUMERO", numero},
                   {"EMITENTE", d.propria ? "P" : "T"}}, "", "", ""};
  if (d.tipo == "CTE" || (d.tipo == "NFSE_ENTRADA" && d.modelo == "57"))
    return {"70", {{"CNPJ", d.documentoParticipante}, {"MODELO", d.modelo}, {"SERIE", d.serie}, {"NUMERO", numero}},
            "", "", ""};
  if (d.tipo == "NFSE" || d.tipo == "NFSE_ENTRADA")
    return {"", {}, "", "", "o serviço não é das operações do ICMS que o manual escritura"};
  // The issuer's record of its telecommunication notes, which the file does not write.
  if (d.tipo == "NFE" && verificacao::DoModelo(d, {"21", "22"})) return {};
  return {"", {}, "", "", "o modelo " + d.modelo + " não é das listas de modelos dos registros do manual"};
}

}  // namespace sintegradetail

using namespace sintegradetail;
using spedfiscaldetail::MesmaAliquota;

namespace {

// The columns of the month's stream (see the statement in generate).
enum Coluna : int {
  kData, kModelo, kSerie, kNumero, kSituacao, kPropria, kCnpj, kCpf, kIe, kUf,  // the document; a participant's row
  kTipo, kChave, kGrupo, kCfop, kAliquota,                                    // its kind and key; the line's CFOP and rate
  kComLinhas, kValorTotal,
  kValorOperacao, kIcms, kIsento, kOutros, kSt,  // what the item adds to its analytic line (50) and CFOP (51, 53)
  kItemCst, kItem, kItemCodigo, kItemQuantidade, kItemValor, kItemDesconto, kItemBc, kItemBcSt, kItemIpi,
  kItemAliquota, kItemProduto, kItemAliquotaIpi, kItemStUnitario,  // the item (54, and 75's values)
  kDocCfop, kDocBc, kDocIcms, kToma, kNaturezaFrete, kParticipante,  // the CT-e's (70)
  kDataEmissao, kChaveDeAcesso, kUfDoParticipante,  // what the checks of keys and written documents read (the
                                                    // last, on a participant's row)
  kPosicao,  // the document's place in the file; 0 on a participant's row, which comes first
};

// A participant of the month as its row at the stream's head gives it (the columns kCnpj to kUf, and
// kUfDoParticipante: its municipality's state code).
struct ParticipanteDoMes {
  std::string cnpj, cpf, ie, uf, ufDoMunicipio;
};

// The first refusal of a register's lines, kept while the stream goes on: the checks of the people
// and keys come first, and each register's refusal in the registers' order, as the file is read.
struct Recusa {
  std::exception_ptr erro;
  template <class F>
  void Guarda(F&& f) {
    if (erro) return;
    try {
      f();
    } catch (const GenerationRefused&) {
      erro = std::current_exception();
    } catch (const qv::text::leiaute::ELeiauteErro&) {
      erro = std::current_exception();
    }
  }
};

// The greatest of a product's values across the month's items (75's IPI rate and ST base per unit).
// A product's items mostly repeat its values: the text of the greatest is kept, and a value written as
// it is taken without reading it as a number.
struct Maior {
  std::optional<qv::data::Decimal> valor;
  std::string texto;
  void Toma(std::string_view t) {
    if (valor && t == texto) return;
    const auto d = qv::data::Decimal::Parse(t);
    if (d && (!valor || *valor < *d)) valor = d, texto.assign(t);
  }
};
struct Maximos {
  Maior ipi, st;
};

}  // namespace

// The file from one ordered stream of the month (see the top of the file).
void SintegraGenerator::generate(const TaxFileRequest& r, Snapshot& s, std::string& out) {
  Linhas linhas;
  const std::string e = std::to_string(r.empresa), ini = "'" + r.primeiroDia() + "'::date",
                    fim = "'" + r.ultimoDia() + "'::date", amb = std::to_string(r.ambiente);
  const std::string periodo = e + ", " + ini + ", " + fim + ", " + amb;

  Estabelecimento est;
  bool achou = false;
  s.query("SELECT cnpj, ie, nome, municipio, uf, logradouro, numero, complemento, bairro, cep, fone, responsavel, "
          "coalesce(cod_mun::text, '') FROM escrituracao.estabelecimento(" + e + ")",
          [&](const RowView& v) {
            achou = true;
            est = {std::string(v.text(0)), std::string(v.text(1)), std::string(v.text(2)), std::string(v.text(3)),
                   std::string(v.text(4)), std::string(v.text(5)), std::string(v.text(6)), std::string(v.text(7)),
                   std::string(v.text(8)), std::string(v.text(9)), std::string(v.text(10)), std::string(v.text(11)),
                   std::string(v.text(12))};
          });
  if (!achou) throw GenerationRefused("A empresa da requisição não foi encontrada.");
  if (est.cnpj.empty()) throw GenerationRefused("O Sintegra precisa do CNPJ da empresa: o cadastro da empresa não o tem.");
  if (est.codMun.empty())
    throw GenerationRefused("O Sintegra precisa da UF da empresa: o cadastro da empresa não tem município.");
  // A code the IBGE table does not hold gives no state: the check names it.
  if (est.uf.empty()) verificacao::Estabelecimento(s, est.cnpj, est.ie, est.uf, est.codMun, "10");
  const std::string ieEstabelecimento = est.ie.empty() ? "ISENTO" : est.ie;
  // The company, the people and the keys the file names are checked before any line is made: the
  // stream's refusals wait for the checks of the people and keys it gathers.
  verificacao::Estabelecimento(s, est.cnpj, est.ie, est.uf, est.codMun, "10");

  // The items' and the participants' statements over the stream's documents (`d`), as the extraction
  // writes them for every file; their columns are named as the extraction's functions name them.
  std::string consultaItens, consultaParticipantes;
  s.query("SELECT escrituracao.itens_consulta('(SELECT d.tipo, d.documento FROM d WHERE d.tipo IN (''NFE'', "
          "''ENTRADA'', ''NFCE''))', true), escrituracao.participantes_consulta('d')",
          [&](const RowView& v) { consultaItens.assign(v.text(0)), consultaParticipantes.assign(v.text(1)); });
  // Own documents are dated by their issue, received ones by their entry. The CT-e of 70 (group 1)
  // follow the notes and are not ordered by model. NFC-e are read for 75's values alone, and the service
  // notes taken of the other models with a key (group 2, last) for the key's check alone. Each document
  // is numbered in that order among the month's documents (`posicao`), and the month's rows are sorted
  // by that number and then by their items: the seven keys of a document compared at every step of the
  // sort of 300,000 rows cost the generation's session 1.5 s more than one number. The participants come
  // first, a row each (their place 0), and the program keeps them by key: joined to the month's rows, a
  // planner that sized the documents at a handful (a set function's figure) read the participants it
  // had gathered again for each item, ten seconds beside another network's million persons and minutes
  // when the tables' figures were not yet taken.
  const std::string fluxo =
      "WITH d AS MATERIALIZED (SELECT y.*, row_number() OVER (ORDER BY y.grupo, y.data, CASE WHEN y.grupo = 1 THEN "
      "'' ELSE y.modelo END, y.serie, y.numero, y.tipo, y.documento) AS posicao FROM (SELECT x.*, CASE WHEN x.propria "
      "THEN x.data_emissao ELSE x.data_es END AS data, CASE WHEN x.tipo = 'CTE' OR (x.tipo = 'NFSE_ENTRADA' AND "
      "x.modelo = '57') THEN 1 WHEN x.tipo = 'NFSE_ENTRADA' THEN 2 ELSE 0 END AS grupo FROM escrituracao.documentos(" +
      periodo + ") x WHERE x.tipo IN ('NFE', 'ENTRADA', 'NFCE', 'CTE') OR (x.tipo = 'NFSE_ENTRADA' AND x.modelo IN "
      "('57', '55', '65', '67', '59'))) y), "
      "p(participante, nome, cnpj, cpf, ie, suframa, uf, cod_mun, logradouro, numero, complemento, bairro, "
      "cod_pais) AS (" + consultaParticipantes + "), i(tipo, documento, item, produto, codigo_produto, cfop, cst, "
      "unidade, quantidade, valor, desconto, frete, seguro, outras, bc_icms, aliquota_icms, icms, reducao_bc, isento, "
      "outros, bc_st, st, ipi, aliquota_ipi, cst_pis, bc_pis, aliquota_pis, pis, cst_cofins, bc_cofins, "
      "aliquota_cofins, cofins) AS (" + consultaItens + "), "
      "f AS (SELECT d.posicao, d.grupo, d.data, d.modelo, d.serie, "
      "d.numero, d.tipo, d.documento, d.situacao, d.propria, d.data_emissao, d.chave AS chave_de_acesso, d.participante, "
      "d.cfop AS cfop_documento, d.valor_total, "
      "d.bc_icms AS bc_documento, d.icms AS icms_documento, coalesce(i.cfop, d.cfop) AS cfop, "
      "coalesce(i.aliquota_icms, 0) AS aliquota, i.tipo IS NOT NULL AS com_linhas, i.cst, i.item, i.produto, "
      "i.codigo_produto, i.quantidade, i.valor, CASE WHEN i.desconto > 0 THEN i.desconto ELSE i.frete + i.seguro + "
      "i.outras END AS desconto, i.bc_icms, i.bc_st, i.ipi, i.st, i.icms, i.isento, i.outros, i.aliquota_icms, "
      "i.aliquota_ipi, i.bc_st / nullif(i.quantidade, 0) AS st_unitario, "
      "i.valor - i.desconto + i.frete + i.seguro + i.outras + i.ipi + i.st AS valor_operacao "
      "FROM d LEFT JOIN i ON i.tipo = d.tipo AND i.documento = d.documento) "
      "SELECT f.data, f.modelo, f.serie, f.numero, f.situacao, f.propria, '', '', "
      "'', '', f.tipo, f.tipo || '/' || f.documento, f.grupo, f.cfop, f.aliquota, "
      "f.com_linhas, f.valor_total, f.valor_operacao, f.icms, f.isento, f.outros, f.st, f.cst, f.item, f.codigo_produto, "
      "f.quantidade, f.valor, f.desconto, f.bc_icms, f.bc_st, f.ipi, f.aliquota_icms, f.produto, f.aliquota_ipi, "
      "f.st_unitario, f.cfop_documento, f.bc_documento, f.icms_documento, coalesce(t.cte_cd_toma::text, ''), "
      "coalesce(n.nse_cd_natureza_frete::text, ''), f.participante, f.data_emissao, coalesce(f.chave_de_acesso, ''), "
      "'', f.posicao FROM f "
      "LEFT JOIN public.cte t ON f.tipo = 'CTE' AND t.cte_cd_cte = f.documento "
      "LEFT JOIN public.nfsentrada n ON f.tipo = 'NFSE_ENTRADA' AND n.nse_cd_nes = f.documento "
      "UNION ALL SELECT NULL, NULL, NULL, NULL, NULL, NULL, coalesce(p.cnpj, ''), coalesce(p.cpf, ''), coalesce(p.ie, ''), "
      "coalesce(p.uf, ''), NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
      "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, p.participante, NULL, NULL, "
      "left(coalesce(p.cod_mun::text, ''), 2), 0 FROM p "
      "ORDER BY 45, 14, 15, 23, 24";

  // The month's participants, from their rows at the stream's head, by key; the document's own (none
  // for a document without one, or whose person is gone: its columns empty, as before a join).
  std::unordered_map<std::int64_t, ParticipanteDoMes> participantes;
  const ParticipanteDoMes nenhum;
  const auto participanteDe = [&](const RowView& v) -> const ParticipanteDoMes& {
    if (v.isNull(kParticipante)) return nenhum;
    const auto it = participantes.find(v.integer(kParticipante));
    return it == participantes.end() ? nenhum : it->second;
  };
  // The document's participant: its CNPJ (a CPF zero-filled), state registration, date and state.
  const auto comParticipante = [&](const char* tipo, const RowView& v, std::initializer_list<std::string> resto) {
    const ParticipanteDoMes& q = participanteDe(v);
    const Participante p = DoParticipante(q.cnpj, q.cpf, q.ie, q.uf);
    std::vector<std::string> campos{tipo, p.documento, p.ie, Data(v.text(kData)), p.uf};
    campos.insert(campos.end(), resto);
    return campos;
  };
  // The manual's number takes six digits: a longer number keeps its last six ("informar os seis últimos
  // dígitos").
  const auto numero = [&](const RowView& v) { return Digitos(v.integer(kNumero) % 1000000); };
  const auto emitente = [](const RowView& v) { return std::string(v.text(kPropria) == "t" ? "P" : "T"); };
  const auto implicito = [](const RowView& v, int coluna, int casas = 2) { return Digitos(Implicito(v.text(coluna), casas)); };

  std::set<std::int64_t> pessoas, doInventario;
  // Looked up at every item: record 75 asks for them in its own order.
  std::unordered_set<std::int64_t> produtos;
  std::unordered_map<std::int64_t, Maximos> maximos;
  Recusa recusa50, recusa5153, recusa54, recusa70;
  verificacao::Totais totais;
  std::string atual, documentoDoParticipante;
  char situacao = 'N';
  bool de50 = false;
  // A document's items (54) by their number, written when it ends.
  std::vector<std::pair<std::int64_t, std::vector<std::string>>> itensDoDocumento;
  const auto escreveItens = [&] {
    const auto porNumero = [](const auto& a, const auto& b) { return a.first < b.first; };
    // Most notes are of one CFOP and rate, their items already in order.
    if (!std::is_sorted(itensDoDocumento.begin(), itensDoDocumento.end(), porNumero))
      std::stable_sort(itensDoDocumento.begin(), itensDoDocumento.end(), porNumero);
    recusa54.Guarda([&] {
      for (const auto& [item, campos] : itensDoDocumento) linhas.Add(campos);
    });
    itensDoDocumento.clear();
  };
  // The checks of the keys and of the documents written take each document as it passes; where one
  // fails, they read the month again in the documents' order to name the first (see below).
  verificacao::ConferenciaDeChaves chaves(RegistroDoDocumento, est.cnpj, est.codMun);
  verificacao::DocumentosDoArquivo escritos(qv::text::leiaute::Sintegra(), OndeVai);
  verificacao::DocumentoDoPeriodo documentoDoPeriodo;
  bool chaveFalhou = false;
  // The document's analytic line (50) and CFOP (51, 53) the rows are in: each line's fields taken at
  // its first row, its amounts summed over its rows, and written when the next begins.
  std::vector<std::string> linha50, linha51, linha53;
  bool comLinha50 = false, comCfop = false;
  Soma valor50, bc50, icms50, isento50, outros50, valorCfop, ipiCfop, bcStCfop, stCfop;
  std::string cfopAtual, aliquotaAtual, cstAtual;
  const auto fechaLinha = [&] {
    if (!comLinha50) return;
    comLinha50 = false;
    recusa50.Guarda([&] {
      const bool emVigor = situacao == 'N';
      if (emVigor) totais.Soma(valor50.Implicito(2));
      std::size_t k = 10;
      for (const Soma* soma : {&valor50, &bc50, &icms50, &isento50, &outros50})
        linha50[k++] = emVigor ? Digitos(soma->Implicito(2)) : std::string("0");
      linhas.Add(linha50);
    });
  };
  const auto fechaCfop = [&] {
    if (!comCfop) return;
    comCfop = false;
    recusa5153.Guarda([&] {
      if (ipiCfop.Positiva()) {
        linha51[8] = Digitos(valorCfop.Implicito(2)), linha51[9] = Digitos(ipiCfop.Implicito(2));
        linhas.Add(linha51);
      }
      if (stCfop.Positiva()) {
        linha53[10] = Digitos(bcStCfop.Implicito(2)), linha53[11] = Digitos(stCfop.Implicito(2));
        linhas.Add(linha53);
      }
    });
  };
  s.query(fluxo, [&](const RowView& v) {
    if (v.integer(kPosicao) == 0) {
      participantes.try_emplace(v.integer(kParticipante),
                                ParticipanteDoMes{std::string(v.text(kCnpj)), std::string(v.text(kCpf)),
                                                  std::string(v.text(kIe)), std::string(v.text(kUf)),
                                                  std::string(v.text(kUfDoParticipante))});
      return;
    }
    const bool novoDocumento = v.text(kChave) != atual;
    if (novoDocumento) {
      fechaLinha();
      fechaCfop();
      escreveItens();
      atual.assign(v.text(kChave));
      {
        verificacao::DocumentoDoPeriodo& d = documentoDoPeriodo;
        d.tipo.assign(v.text(kTipo)), d.modelo.assign(v.text(kModelo)), d.propria = v.text(kPropria) == "t";
        d.participante.assign(v.isNull(kParticipante) ? std::string_view() : v.text(kParticipante));
        d.serie.assign(v.text(kSerie)), d.numero.assign(v.text(kNumero)), d.data.assign(v.text(kDataEmissao));
        d.situacao.assign(v.text(kSituacao));
        const ParticipanteDoMes& q = participanteDe(v);
        d.documentoParticipante.assign(q.cnpj.empty() ? q.cpf : q.cnpj);
        escritos.Espera(d);
        if (!chaveFalhou && d.tipo != "NFCE" && verificacao::ConferenciaDeChaves::ComChave(d.modelo, d.situacao)) {
          try {
            chaves.Confere(d.tipo, d.modelo, d.serie, d.numero, v.text(kChaveDeAcesso), d.data, d.propria, q.cnpj,
                           q.cpf, q.ufDoMunicipio);
          } catch (const GenerationRefused&) {
            chaveFalhou = true;
          }
        }
      }
      situacao = Situacao(v.text(kSituacao));
      {
        const ParticipanteDoMes& q = participanteDe(v);
        documentoDoParticipante = DoParticipante(q.cnpj, q.cpf, q.ie, q.uf).documento;
      }
      // Where the file writes the document: the notes of models 01, 04 and 55 in 50, and there too the
      // bills of models 06, 21 and 22 the company received.
      const std::string_view tipo = v.text(kTipo), modelo = v.text(kModelo);
      de50 = (tipo == "NFE" || tipo == "ENTRADA") &&
             (modelo == "01" || modelo == "04" || modelo == "55" ||
              (v.text(kPropria) != "t" && (modelo == "06" || modelo == "21" || modelo == "22")));
      const bool de70 = v.integer(kGrupo) == 1;
      if ((de50 || de70) && v.text(kSituacao) == "A" && !v.isNull(kParticipante))
        pessoas.insert(v.integer(kParticipante));
      // A document in force with lines: its total is what its lines charge.
      if (de50)
        recusa50.Guarda([&] {
          totais.Fecha();
          if (situacao == 'N' && v.text(kComLinhas) == "t")
            totais.Abre(tipo, modelo, v.text(kSerie), v.text(kNumero), v.text(kData), "50, campo VALOR TOTAL",
                        spedfiscaldetail::Centavos(v.text(kValorTotal)));
        });
      // Register 70: the CT-e the company issued, by their service taker, and the CT-e it took, by their
      // carrier ("CNPJ do emitente do documento, no caso de aquisição de serviço"), dated by their entry
      // (the service's use). Field 16, the freight's modality (1 CIF, 2 FOB, 0 others), by whose account
      // the freight is on, as EFD's D100 (IND_FRT) takes it: of an issued one, from its taker; of a taken
      // one, from the freight's nature.
      if (de70)
        recusa70.Guarda([&] {
          const auto valor = [&](int coluna) { return situacao == 'N' ? implicito(v, coluna) : std::string("0"); };
          const std::string indicador = v.text(kPropria) == "t" ? spedfiscaldetail::IndFrtDoTomador(v.text(kToma))
                                                                : spedfiscaldetail::IndFrtDaNatureza(v.text(kNaturezaFrete));
          linhas.Add(comParticipante("70", v, {std::string(modelo), std::string(v.text(kSerie)), "", numero(v),
                                               std::string(v.text(kDocCfop)), valor(kValorTotal), valor(kDocBc),
                                               valor(kDocIcms), "0", "0", ModalidadeDoFrete(indicador),
                                               std::string(1, situacao)}));
        });
    }
    // Record 75 takes a product's IPI rate and ST base per unit as the greatest of the month's items.
    if (!v.isNull(kItemProduto)) {
      Maximos& m = maximos[v.integer(kItemProduto)];
      m.ipi.Toma(v.text(kItemAliquotaIpi));
      if (!v.isNull(kItemStUnitario)) m.st.Toma(v.text(kItemStUnitario));
    }
    if (!de50) return;
    // Register 50: one line per CFOP and rate (and CST, the rows' order); a document without items (a
    // voided number) takes its header's CFOP. Documents not in force carry no values.
    const bool novoCfop = novoDocumento || v.text(kCfop) != cfopAtual;
    if (novoCfop || !MesmaAliquota(v.text(kAliquota), aliquotaAtual) || v.text(kItemCst) != cstAtual) {
      fechaLinha();
      if (novoCfop) fechaCfop();
      cfopAtual.assign(v.text(kCfop)), aliquotaAtual.assign(v.text(kAliquota)), cstAtual.assign(v.text(kItemCst));
      linha50 = comParticipante("50", v, {std::string(v.text(kModelo)), std::string(v.text(kSerie)), numero(v),
                                          std::string(v.text(kCfop)), emitente(v), "", "", "", "", "",
                                          situacao == 'N' ? implicito(v, kAliquota) : std::string("0"),
                                          std::string(1, situacao)});
      comLinha50 = true;
      for (Soma* soma : {&valor50, &bc50, &icms50, &isento50, &outros50}) soma->Zera();
    }
    valor50.Mais(v.text(kValorOperacao)), bc50.Mais(v.text(kItemBc)), icms50.Mais(v.text(kIcms));
    isento50.Mais(v.text(kIsento)), outros50.Mais(v.text(kOutros));
    if (v.text(kSituacao) != "A" || v.text(kComLinhas) != "t") return;
    // Registers 51 and 53: the IPI and the ST of the documents in force, by CFOP, where they carry any.
    if (novoCfop) {
      linha51 = comParticipante("51", v, {std::string(v.text(kSerie)), numero(v), std::string(v.text(kCfop)), "", "",
                                          "0", "0", "", "N"});
      linha53 = comParticipante("53", v, {std::string(v.text(kModelo)), std::string(v.text(kSerie)), numero(v),
                                          std::string(v.text(kCfop)), emitente(v), "", "", "0", "N", "", ""});
      comCfop = true;
      for (Soma* soma : {&valorCfop, &ipiCfop, &bcStCfop, &stCfop}) soma->Zera();
    }
    valorCfop.Mais(v.text(kValorOperacao)), ipiCfop.Mais(v.text(kItemIpi)), bcStCfop.Mais(v.text(kItemBcSt));
    stCfop.Mais(v.text(kSt));
    // Register 54: the items of the documents in force. The field of the discount takes the item's
    // discount, or else its accessory expenses.
    if (!v.isNull(kItemProduto)) produtos.insert(v.integer(kItemProduto));
    itensDoDocumento.emplace_back(
        v.integer(kItem),
        std::vector<std::string>{"54", documentoDoParticipante, std::string(v.text(kModelo)), std::string(v.text(kSerie)), numero(v),
                                 std::string(v.text(kCfop)), std::string(v.text(kItemCst)), Digitos(v.integer(kItem)),
                                 std::string(v.text(kItemCodigo)), implicito(v, kItemQuantidade, 3),
                                 implicito(v, kItemValor), implicito(v, kItemDesconto), implicito(v, kItemBc),
                                 implicito(v, kItemBcSt), implicito(v, kItemIpi), implicito(v, kItemAliquota)});
  });
  fechaLinha();
  fechaCfop();
  escreveItens();
  recusa50.Guarda([&] { totais.Fecha(); });
  verificacao::Participantes(s, pessoas, "50");
  if (chaveFalhou)
    verificacao::ChavesEmOrdem(s, periodo, "('NFE', 'ENTRADA', 'CTE', 'NFSE_ENTRADA')", RegistroDoDocumento, est.cnpj,
                               est.codMun);
  // The establishment's registers, then the refusals the stream kept, in the file's order of registers.
  linhas.Add({"10", est.cnpj, ieEstabelecimento, Alfa(est.nome), Alfa(est.municipio), est.uf, "",
              Data(r.primeiroDia()), Data(r.ultimoDia()), "3", "3", std::string(1, Finalidade(r.finalidade))});
  const std::string numeroEndereco = qv::text::SoDigitos(est.numero);
  // The telephone field holds the area code and the number: a longer one's leading country code stays out.
  linhas.Add({"11", Alfa(est.logradouro), numeroEndereco.empty() ? std::string("0") : numeroEndereco,
              Alfa(est.complemento), Alfa(est.bairro), est.cep, Alfa(est.responsavel),
              est.fone.size() > 12 ? est.fone.substr(est.fone.size() - 12) : est.fone});

  for (const Recusa* recusa : {&recusa50, &recusa5153, &recusa54, &recusa70})
    if (recusa->erro) std::rethrow_exception(recusa->erro);

  // Register 74: the chosen inventory closing, the goods the company's and in its hands.
  if (r.fechamento > 0) {
    long itens = 0;
    s.query("SELECT data, codigo_produto, quantidade, valor, posse, produto FROM escrituracao.inventario(" + e + ", " +
                std::to_string(r.fechamento) + ") ORDER BY codigo_produto, produto",
            [&](const RowView& v) {
              ++itens;
              produtos.insert(v.integer(5));
              doInventario.insert(v.integer(5));
              linhas.Add({"74", Data(v.text(0)), std::string(v.text(1)), Digitos(Implicito(v.text(2), 3)),
                          Digitos(Implicito(v.text(3), 2)), std::string(v.text(4)), est.cnpj, ieEstabelecimento, est.uf,
                          ""});
            });
    if (itens == 0)
      throw GenerationRefused("O registro 74 precisa do fechamento de inventário " + std::to_string(r.fechamento) +
                              ", que não foi encontrado ou não tem produtos com quantidade.");
  }

  // Register 75: every product the file names, once, with the greatest IPI rate and ST base per unit
  // of the month's items (an inventory's product counts with none).
  if (!produtos.empty()) {
    std::string valores;
    for (const std::int64_t produto : produtos) {
      const Maximos& m = maximos[produto];
      const qv::data::Decimal zero;
      std::optional<qv::data::Decimal> ipi = m.ipi.valor, st = m.st.valor;
      if (doInventario.count(produto)) {
        if (!ipi || *ipi < zero) ipi = zero;
        if (!st || *st < zero) st = zero;
      }
      valores += (valores.empty() ? "(" : ", (") + std::to_string(produto) + ", " + ipi.value_or(zero).ToString() +
                 "::numeric, " + st.value_or(zero).ToString() + "::numeric)";
    }
    s.query("SELECT um.produto, coalesce(p.pro_cd_codigo_externo::text, um.produto::text) AS codigo, "
            "coalesce(p.pro_ds_nome, '')::text, regexp_replace(coalesce(n.ncm_ds_ncm, ''), '\\D', '', 'g'), "
            "coalesce(u.uni_ds_unidade, '')::text, um.ipi, coalesce(p.pro_vl_aliquotaicms, 0)::numeric, "
            "coalesce(p.pro_vl_percentreducaobc, 0)::numeric, round(um.st, 2) FROM (VALUES " + valores +
                ") um(produto, ipi, st) LEFT JOIN public.produto p ON p.pro_cd_produto = um.produto "
                "LEFT JOIN auxiliares.ncm n ON n.ncm_cd_ncm = p.pro_cd_ncm "
                "LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = p.pro_cd_unidademedidasaida "
                "ORDER BY codigo, um.produto",
            [&](const RowView& v) {
              linhas.Add({"75", Data(r.primeiroDia()), Data(r.ultimoDia()), std::string(v.text(1)),
                          std::string(v.text(3)), Alfa(v.text(2)), Alfa(v.text(4)), Digitos(Implicito(v.text(5), 2)),
                          Digitos(Implicito(v.text(6), 2)), Digitos(Implicito(v.text(7), 2)),
                          Digitos(Implicito(v.text(8), 2))});
            });
  }

  // Register 90: the count of every type but 10, 11 and 90, then of every line ("99"), nine pairs to a
  // line; the last column counts the 90 lines.
  std::vector<std::string> pares;
  const auto par = [](const std::string& tipo, long n) {
    const std::string d = std::to_string(n);
    if (d.size() > 8)
      throw GenerationRefused("Nenhum arquivo foi gerado: o registro 90 conta " + d + " registros " + tipo +
                              ", e o campo leva até 8 dígitos.");
    return tipo + std::string(8 - d.size(), '0') + d;
  };
  for (const auto& [tipo, n] : linhas.Contagem())
    if (tipo != "10" && tipo != "11") pares.push_back(par(tipo, n));
  const std::size_t por = 9;
  const std::size_t quantas = (pares.size() + 1 + por - 1) / por;
  pares.push_back(par("99", linhas.Total() + static_cast<long>(quantas)));
  for (std::size_t l = 0; l < quantas; ++l) {
    std::string totaisDaLinha;
    for (std::size_t k = l * por; k < std::min(pares.size(), (l + 1) * por); ++k) totaisDaLinha += pares[k];
    linhas.Add({"90", est.cnpj, ieEstabelecimento, totaisDaLinha, std::to_string(quantas)});
  }
  linhas.Escreve(out);
  if (!escritos.Escritos(out)) escritos.NomeiaOPrimeiro(s, verificacao::ConsultaDosDocumentos(s, r, true));
}

}  // namespace qvserver
