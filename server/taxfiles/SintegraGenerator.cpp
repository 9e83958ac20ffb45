#include "server/taxfiles/SintegraGenerator.h"

#include "platform/data/Decimal.h"
#include "platform/text/Texto.h"
#include "platform/text/Leiaute.h"
#include "server/Database.h"
#include "server/taxfiles/EfdCampos.h"
#include "server/taxfiles/VerificacaoArquivo.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace qvserver {

namespace sintegradetail {

// The manual's alphanumeric fields take plain letters: accents taken off, capitals, nothing outside
// printable ASCII.
std::string Alfa(std::string_view texto) { return qv::text::Maiusculas(qv::text::RetirarAcentos(texto, true)); }

// A number of the database (numeric's text) with `casas` implied decimals, half away from zero.
std::int64_t Implicito(std::string_view numero, int casas) {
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
// (leiaute::LinhaPosicional): a value that does not fit its field is refused, naming it.
class Linhas {
 public:
  explicit Linhas(std::string& out) : out_(out) {}
  void Add(const std::vector<std::string>& campos) {
    out_ += qv::text::leiaute::LinhaPosicional(qv::text::leiaute::Sintegra(), campos);
    out_ += "\r\n";
    ++contagem_[campos.front()];
    ++total_;
  }
  const std::map<std::string, long>& Contagem() const { return contagem_; }
  long Total() const { return total_; }

 private:
  std::string& out_;
  std::map<std::string, long> contagem_;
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

void SintegraGenerator::generate(const TaxFileRequest& r, Snapshot& s, std::string& out) {
  Linhas linhas(out);
  const std::string e = std::to_string(r.empresa), ini = "'" + r.primeiroDia() + "'::date",
                    fim = "'" + r.ultimoDia() + "'::date", amb = std::to_string(r.ambiente);
  const std::string periodo = e + ", " + ini + ", " + fim + ", " + amb;
  // The month's documents, their analytic lines and their participants, which several registers read:
  // each made once, before the first read.
  DocumentosDoMes(s, periodo), AnaliticoDoMes(s, periodo), ParticipantesDoMes(s, periodo);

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
  // The company, the people and the keys the file names are checked before any line is made.
  verificacao::Estabelecimento(s, est.cnpj, est.ie, est.uf, est.codMun, "10");
  {
    std::set<std::int64_t> participantes;
    s.query("SELECT DISTINCT participante FROM " + DocumentosDoMes(s, periodo) + " WHERE situacao = 'A' AND "
            "participante IS NOT NULL AND ((tipo IN ('NFE', 'ENTRADA') AND (modelo IN ('01', '04', '55') OR "
            "(NOT propria AND modelo IN ('06', '21', '22')))) OR tipo = 'CTE' OR (tipo = 'NFSE_ENTRADA' AND "
            "modelo = '57'))",
            [&](const RowView& v) { participantes.insert(v.integer(0)); });
    verificacao::Participantes(s, participantes, "50");
    verificacao::Chaves(s, periodo, "('NFE', 'ENTRADA', 'CTE', 'NFSE_ENTRADA')", RegistroDoDocumento, est.cnpj,
                        est.codMun);
  }

  linhas.Add({"10", est.cnpj, ieEstabelecimento, Alfa(est.nome), Alfa(est.municipio), est.uf, "",
              Data(r.primeiroDia()), Data(r.ultimoDia()), "3", "3", std::string(1, Finalidade(r.finalidade))});
  const std::string numeroEndereco = qv::text::SoDigitos(est.numero);
  // The telephone field holds the area code and the number: a longer one's leading country code stays out.
  linhas.Add({"11", Alfa(est.logradouro), numeroEndereco.empty() ? std::string("0") : numeroEndereco,
              Alfa(est.complemento), Alfa(est.bairro), est.cep, Alfa(est.responsavel),
              est.fone.size() > 12 ? est.fone.substr(est.fone.size() - 12) : est.fone});

  // The documents of the manual's models, in the order of their date, model, series and number, each
  // with its participant. Own documents are dated by their issue, received ones by their entry.
  const std::string desde = " FROM " + DocumentosDoMes(s, periodo) + " d ";
  const std::string participante =
      " LEFT JOIN " + ParticipantesDoMes(s, periodo) + " p ON p.participante = d.participante ";
  const std::string modelos = " WHERE d.tipo IN ('NFE', 'ENTRADA') AND (d.modelo IN ('01', '04', '55') OR "
                              "(NOT d.propria AND d.modelo IN ('06', '21', '22'))) ";
  const std::string data = "CASE WHEN d.propria THEN d.data_emissao ELSE d.data_es END";
  const std::string ordem = " ORDER BY 1, d.modelo, d.serie, d.numero, d.tipo, d.documento";
  // Columns 0 to 9 of every document query.
  const std::string cabecalho = data + ", d.modelo, d.serie, d.numero, d.situacao, d.propria, coalesce(p.cnpj, ''), "
                                       "coalesce(p.cpf, ''), coalesce(p.ie, ''), coalesce(p.uf, '')";
  // The document's participant: its CNPJ (a CPF zero-filled), state registration, date and state.
  const auto doParticipante = [&](const RowView& v) {
    const Participante p = DoParticipante(v.text(6), v.text(7), v.text(8), v.text(9));
    return std::vector<std::string>{p.documento, p.ie, Data(v.text(0)), p.uf};
  };
  const auto comParticipante = [&](const char* tipo, const RowView& v, std::initializer_list<std::string> resto) {
    std::vector<std::string> campos{tipo};
    for (std::string& c : doParticipante(v)) campos.push_back(std::move(c));
    campos.insert(campos.end(), resto);
    return campos;
  };
  // The manual's number takes six digits: a longer number keeps its last six ("informar os seis últimos
  // dígitos").
  const auto numero = [&](const RowView& v) { return Digitos(v.integer(3) % 1000000); };
  const auto emitente = [](const RowView& v) { return std::string(v.text(5) == "t" ? "P" : "T"); };

  // Register 50: one line per CFOP and rate; a document without items (a voided number) takes its
  // header's CFOP. Documents not in force carry no values.
  verificacao::Totais totais;
  std::string atual;
  s.query("SELECT " + cabecalho + ", coalesce(a.cfop, d.cfop), coalesce(a.aliquota_icms, 0), "
          "coalesce(a.valor_operacao, 0), coalesce(a.bc_icms, 0), coalesce(a.icms, 0), coalesce(a.isento, 0), "
          "coalesce(a.outros, 0), d.tipo || '/' || d.documento, d.tipo, d.valor_total, a.cfop IS NOT NULL" + desde +
              "LEFT JOIN " + AnaliticoDoMes(s, periodo) + " a ON a.tipo = d.tipo AND a.documento = d.documento" +
                  participante + modelos + ordem + ", 11, 12",
          [&](const RowView& v) {
            const char situacao = Situacao(v.text(4));
            // A document in force with lines: its total is what its lines charge.
            if (v.text(17) != atual) {
              atual = std::string(v.text(17));
              totais.Fecha();
              if (situacao == 'N' && v.text(20) == "t")
                totais.Abre(verificacao::Documento(v.text(18), v.text(1), v.text(2), v.text(3), v.text(0)),
                            "50, campo VALOR TOTAL", spedfiscaldetail::Centavos(v.text(19)));
            }
            if (situacao == 'N') totais.Soma(spedfiscaldetail::Centavos(v.text(12)));
            const auto valor = [&](int coluna) { return Digitos(situacao == 'N' ? Implicito(v.text(coluna), 2) : 0); };
            linhas.Add(comParticipante("50", v, {std::string(v.text(1)), std::string(v.text(2)), numero(v),
                                                 std::string(v.text(10)), emitente(v), valor(12), valor(13), valor(14),
                                                 valor(15), valor(16), valor(11), std::string(1, situacao)}));
          });

  totais.Fecha();

  // Registers 51 and 53: the IPI and the ST of the documents in force, by CFOP, where they carry any.
  // Both come from the same grouping, read once: its order is the order of each register, so the 51
  // lines go out as they come and the 53 lines wait for them. Only a CFOP of a document with a line
  // of IPI or ST can sum to more than zero: the others, most of a month, are left out before the
  // grouping and its sort where the lines are the generation's table (the month's function would
  // compute them twice).
  std::vector<std::vector<std::string>> registros53;
  const std::string analitico = AnaliticoDoMes(s, periodo);
  const std::string comImposto =
      DaGeracao(analitico) ? " AND (a.tipo, a.documento, a.cfop) IN (SELECT c.tipo, c.documento, c.cfop FROM " +
                                 analitico + " c WHERE c.ipi <> 0 OR c.st <> 0)"
                           : std::string();
  s.query("SELECT " + cabecalho + ", a.cfop, sum(a.valor_operacao), sum(a.ipi), sum(a.bc_st), sum(a.st), "
          "sum(a.ipi) > 0, sum(a.st) > 0" + desde + "JOIN " + analitico +
              " a ON a.tipo = d.tipo AND a.documento = d.documento" + participante + modelos +
              "AND d.situacao = 'A'" + comImposto + " GROUP BY d.tipo, d.documento, " + data +
              ", d.modelo, d.serie, d.numero, d.situacao, d.propria, p.cnpj, p.cpf, p.ie, p.uf, a.cfop "
              "HAVING sum(a.ipi) > 0 OR sum(a.st) > 0" + ordem + ", 11",
          [&](const RowView& v) {
            if (v.text(15) == "t")
              linhas.Add(comParticipante("51", v, {std::string(v.text(2)), numero(v), std::string(v.text(10)),
                                                   Digitos(Implicito(v.text(11), 2)), Digitos(Implicito(v.text(12), 2)),
                                                   "0", "0", "", "N"}));
            if (v.text(16) == "t")
              registros53.push_back(comParticipante(
                  "53", v, {std::string(v.text(1)), std::string(v.text(2)), numero(v), std::string(v.text(10)),
                            emitente(v), Digitos(Implicito(v.text(13), 2)), Digitos(Implicito(v.text(14), 2)), "0", "N",
                            "", ""}));
          });
  for (const auto& linha : registros53) linhas.Add(linha);

  // Register 54: the items of the documents in force, in the documents' order. The field of the
  // discount takes the item's discount, or else its accessory expenses.
  std::set<std::int64_t> produtos;
  s.query("SELECT " + cabecalho + ", i.cfop, i.cst, i.item, i.codigo_produto, i.quantidade, i.valor, "
          "CASE WHEN i.desconto > 0 THEN i.desconto ELSE i.frete + i.seguro + i.outras END, i.bc_icms, i.bc_st, "
          "i.ipi, i.aliquota_icms, i.produto" + desde + "JOIN " + ItensDoMes(s, periodo) +
              " i ON i.tipo = d.tipo AND i.documento = d.documento" + participante + modelos + "AND d.situacao = 'A'" +
              ordem + ", i.item",
          [&](const RowView& v) {
            if (!v.isNull(21)) produtos.insert(v.integer(21));
            const Participante p = DoParticipante(v.text(6), v.text(7), v.text(8), v.text(9));
            linhas.Add({"54", p.documento, std::string(v.text(1)), std::string(v.text(2)), numero(v),
                        std::string(v.text(10)), std::string(v.text(11)), Digitos(v.integer(12)),
                        std::string(v.text(13)), Digitos(Implicito(v.text(14), 3)), Digitos(Implicito(v.text(15), 2)),
                        Digitos(Implicito(v.text(16), 2)), Digitos(Implicito(v.text(17), 2)),
                        Digitos(Implicito(v.text(18), 2)), Digitos(Implicito(v.text(19), 2)),
                        Digitos(Implicito(v.text(20), 2))});
          });

  // Register 70: the CT-e the company issued, by their service taker, and the CT-e it took, by their
  // carrier ("CNPJ do emitente do documento, no caso de aquisição de serviço"), dated by their entry (the
  // service's use). Field 16, the freight's modality (1 CIF, 2 FOB, 0 others), by whose account the
  // freight is on, as EFD's D100 (IND_FRT) takes it: of an issued one, from its taker; of a taken one,
  // from the freight's nature.
  s.query("SELECT " + data + ", d.modelo, d.serie, d.numero, d.situacao, d.propria, coalesce(p.cnpj, ''), "
          "coalesce(p.cpf, ''), coalesce(p.ie, ''), coalesce(p.uf, ''), d.cfop, d.valor_total, d.bc_icms, d.icms, "
          "coalesce(t.cte_cd_toma::text, ''), coalesce(n.nse_cd_natureza_frete::text, '')" + desde + participante +
              " LEFT JOIN public.cte t ON d.tipo = 'CTE' AND t.cte_cd_cte = d.documento "
              " LEFT JOIN public.nfsentrada n ON d.tipo = 'NFSE_ENTRADA' AND n.nse_cd_nes = d.documento "
              "WHERE d.tipo = 'CTE' OR (d.tipo = 'NFSE_ENTRADA' AND d.modelo = '57') ORDER BY 1, d.serie, d.numero, "
              "d.tipo, d.documento",
          [&](const RowView& v) {
            const char situacao = Situacao(v.text(4));
            const auto valor = [&](int coluna) { return Digitos(situacao == 'N' ? Implicito(v.text(coluna), 2) : 0); };
            const std::string indicador = v.text(5) == "t" ? spedfiscaldetail::IndFrtDoTomador(v.text(14))
                                                           : spedfiscaldetail::IndFrtDaNatureza(v.text(15));
            linhas.Add(comParticipante("70", v, {std::string(v.text(1)), std::string(v.text(2)), "", numero(v),
                                                 std::string(v.text(10)), valor(11), valor(12), valor(13), "0", "0",
                                                 ModalidadeDoFrete(indicador), std::string(1, situacao)}));
          });

  // Register 74: the chosen inventory closing, the goods the company's and in its hands.
  if (r.fechamento > 0) {
    long itens = 0;
    s.query("SELECT data, codigo_produto, quantidade, valor, posse, produto FROM escrituracao.inventario(" + e + ", " +
                std::to_string(r.fechamento) + ") ORDER BY codigo_produto, produto",
            [&](const RowView& v) {
              ++itens;
              produtos.insert(v.integer(5));
              linhas.Add({"74", Data(v.text(0)), std::string(v.text(1)), Digitos(Implicito(v.text(2), 3)),
                          Digitos(Implicito(v.text(3), 2)), std::string(v.text(4)), est.cnpj, ieEstabelecimento, est.uf,
                          ""});
            });
    if (itens == 0)
      throw GenerationRefused("O registro 74 precisa do fechamento de inventário " + std::to_string(r.fechamento) +
                              ", que não foi encontrado ou não tem produtos com quantidade.");
  }

  // Register 75: every product the file names, once.
  s.query("SELECT produto, codigo, descricao, ncm, unidade, aliquota_ipi, aliquota_icms, reducao_bc, bc_st "
          "FROM " + ProdutosDoMes(s, periodo, r.empresa, r.fechamento) + " ORDER BY codigo, produto",
          [&](const RowView& v) {
            if (!produtos.count(v.integer(0))) return;
            linhas.Add({"75", Data(r.primeiroDia()), Data(r.ultimoDia()), std::string(v.text(1)), std::string(v.text(3)),
                        Alfa(v.text(2)), Alfa(v.text(4)), Digitos(Implicito(v.text(5), 2)),
                        Digitos(Implicito(v.text(6), 2)), Digitos(Implicito(v.text(7), 2)),
                        Digitos(Implicito(v.text(8), 2))});
          });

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
  verificacao::Documentos(s, r, qv::text::leiaute::Sintegra(), OndeVai, out, true);
}

}  // namespace qvserver
