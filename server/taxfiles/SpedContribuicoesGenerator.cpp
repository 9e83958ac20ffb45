#include "server/taxfiles/SpedContribuicoesGenerator.h"

#include "platform/data/Decimal.h"
#include "platform/text/Efd.h"
#include "server/Database.h"
#include "server/LoginResource.h"
#include "server/taxfiles/EfdCampos.h"

#include <array>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string_view>
#include <tuple>
#include <vector>

namespace qvserver {

std::string SpedContribuicoesVersao(int ano, int mes) {
  (void)mes;
  // The guide's version table: leiaute 006 for the periods from January 2020 on.
  return ano >= 2020 ? "006" : std::string();
}

namespace contribuicoesdetail {

namespace efd = qv::text::efd;
using namespace spedfiscaldetail;
using Linha = std::vector<std::string>;

// A number of the database at `casas` places as a whole number (cents at 2, ten-thousandths at 4).
std::int64_t Escala(std::string_view numero, int casas) {
  const auto d = qv::data::Decimal::Parse(numero);
  if (!d) return 0;
  const qv::data::Decimal r = d->Arredonda(casas);
  std::int64_t v = 0;
  for (char c : r.Digitos()) v = v * 10 + (c - '0');
  return r.Negativo() ? -v : v;
}

std::string Aliquota(std::int64_t dezmilesimos) {
  char b[40];
  std::snprintf(b, sizeof b, "%lld.%04lld", static_cast<long long>(dezmilesimos / 10000),
                static_cast<long long>(dezmilesimos % 10000));
  return efd::Decimal(b, 4);
}

// An item without its PIS/COFINS situation is written as "other operations", of output or of entry,
// with nothing taxed: the validator requires the code.
std::string Cst(std::string_view cst, bool saida) {
  if (!cst.empty()) return std::string(cst);
  return saida ? "49" : "98";
}

// The contributions on the month's revenue, by contribution code and rate, for M210 and M610.
struct Contribuicao {
  std::int64_t receita = 0, base = 0;
};
using PorCodigo = std::map<std::pair<std::string, std::int64_t>, Contribuicao>;  // (COD_CONT, rate) ->

// Revenue taxed at the basic rate (CST 01) or at a differentiated one (02), non-cumulative codes 01
// and 02, cumulative 51 and 52.
void Soma(PorCodigo& m, bool cumulativo, std::string_view cst, std::int64_t receita, std::int64_t base,
          std::int64_t aliquota) {
  if (cst != "01" && cst != "02") return;
  const std::string cod = std::string(cumulativo ? "5" : "0") + cst[1];
  auto& c = m[{cod, aliquota}];
  c.receita += receita;
  c.base += base;
}

std::int64_t Contribui(std::int64_t baseCentavos, std::int64_t aliquota) {
  const long double v = static_cast<long double>(baseCentavos) * static_cast<long double>(aliquota) / 1000000.0L;
  return static_cast<std::int64_t>(v < 0 ? v - 0.5L : v + 0.5L);
}

// One of the two contributions' settlement: M200/M600 with M205/M605 and M210/M610 before it.
void Apuracao(efd::TEscritorEfd& w, const std::string& prefixo, const PorCodigo& m, bool cumulativo,
              const std::string& recNc, const std::string& recCum) {
  std::int64_t total = 0;
  std::vector<Linha> detalhe;
  for (const auto& [chave, c] : m) {
    if (c.base == 0) continue;
    const std::int64_t v = Contribui(c.base, chave.second);
    total += v;
    detalhe.push_back({prefixo + "10", chave.first, Valor(c.receita), Valor(c.base), "0", "0", Valor(c.base),
                       Aliquota(chave.second), "", "", Valor(v), "0", "0", "0", "0", Valor(v)});
  }
  const std::int64_t nc = cumulativo ? 0 : total, cum = cumulativo ? total : 0;
  w.Registro({prefixo + "00", Valor(nc), "0", "0", Valor(nc), "0", "0", Valor(nc), Valor(cum), "0", "0", Valor(cum),
              Valor(nc + cum)});
  if (nc > 0) w.Registro({prefixo + "05", "08", recNc, Valor(nc)});
  if (cum > 0) w.Registro({prefixo + "05", "12", recCum, Valor(cum)});
  for (const auto& l : detalhe) w.Registro(l);
}

}  // namespace contribuicoesdetail

using namespace contribuicoesdetail;

void SpedContribuicoesGenerator::generate(const TaxFileRequest& r, Snapshot& s, std::string& out) {
  const std::string versao = SpedContribuicoesVersao(r.ano, r.mes);
  if (versao.empty())
    throw GenerationRefused("O SPED Contribuições só é gerado para períodos a partir de janeiro de 2020.");
  const std::string e = std::to_string(r.empresa), ini = "'" + r.primeiroDia() + "'::date",
                    fim = "'" + r.ultimoDia() + "'::date", amb = std::to_string(r.ambiente);
  const std::string periodo = e + ", " + ini + ", " + fim + ", " + amb;
  const std::string dtIni = efd::DataIso(r.primeiroDia()), dtFim = efd::DataIso(r.ultimoDia());

  // ---- the establishment, its regime and its accountant ----
  struct {
    std::string cnpj, ie, im, nome, codMun, uf;
  } est;
  bool achou = false;
  s.query("SELECT cnpj, ie, im, nome, coalesce(cod_mun::text, ''), uf FROM escrituracao.estabelecimento(" + e + ")",
          [&](const RowView& v) {
            achou = true;
            est = {std::string(v.text(0)), std::string(v.text(1)), std::string(v.text(2)), std::string(v.text(3)),
                   std::string(v.text(4)), std::string(v.text(5))};
          });
  if (!achou) throw GenerationRefused("A empresa da requisição não foi encontrada.");
  if (est.cnpj.size() != 14)
    throw GenerationRefused("O SPED Contribuições precisa do CNPJ da empresa: o cadastro da empresa não o tem.");
  if (est.uf.empty() || est.codMun.empty())
    throw GenerationRefused("O SPED Contribuições precisa do município da empresa: o cadastro da empresa não o tem.");
  std::int64_t regime = 0;
  s.query("SELECT coalesce(emp_cd_tipoimposto, 0) FROM public.empresa WHERE emp_cd_empresa = " + e,
          [&](const RowView& v) { regime = v.integer(0); });
  if (regime == 3)
    throw GenerationRefused("A empresa é do Simples Nacional, que não entrega o SPED Contribuições.");
  if (regime != 1 && regime != 2)
    throw GenerationRefused("O SPED Contribuições precisa do regime de PIS/COFINS da empresa (lucro presumido ou "
                            "real): o cadastro da empresa não o tem.");
  const bool cumulativo = regime == 1;

  Linha contador;
  s.query("SELECT nome, cpf, crc, cnpj, cep, logradouro, numero, complemento, bairro, fone, fax, email, "
          "coalesce(cod_mun::text, '') FROM escrituracao.contador(" + e + ")",
          [&](const RowView& v) {
            contador = {"0100"};
            for (int i = 0; i < 13; ++i) contador.push_back(Texto(v.text(i)));
          });
  if (contador.empty())
    throw GenerationRefused("O SPED Contribuições precisa do contador da empresa (registro 0100): cadastre-o na "
                            "empresa.");

  // ---- what the file names: participants, items and units of the notes written item by item ----
  const std::string modelosC = "('01', '1B', '04', '55', '65')";
  std::set<std::int64_t> participantes, produtos;
  std::set<std::string> unidades;
  s.query("SELECT DISTINCT participante FROM escrituracao.documentos(" + periodo +
              ") WHERE situacao = 'A' AND participante IS NOT NULL AND tipo IN ('NFE', 'ENTRADA') AND modelo IN " +
              modelosC + " AND modelo <> '65'",
          [&](const RowView& v) { participantes.insert(v.integer(0)); });
  s.query("SELECT DISTINCT i.produto, i.unidade FROM escrituracao.itens(" + periodo + ") i JOIN escrituracao.documentos(" +
              periodo + ") d ON d.tipo = i.tipo AND d.documento = i.documento WHERE i.produto IS NOT NULL AND d.situacao = "
              "'A' AND i.tipo IN ('NFE', 'ENTRADA') AND d.modelo IN " + modelosC + " AND d.modelo <> '65'",
          [&](const RowView& v) {
            produtos.insert(v.integer(0));
            if (!v.text(1).empty()) unidades.insert(Texto(v.text(1)));
          });
  const std::vector<Linha> linhas0200 = Linhas0200(s, produtos, unidades, false);
  const std::vector<Linha> linhas0150 = Linhas0150(s, participantes, true);
  std::map<std::string, std::string> descricaoUnidade;
  if (!unidades.empty()) {
    std::string lista;
    for (const auto& u : unidades) lista += (lista.empty() ? "" : ", ") + sqlLiteral(u);
    s.query("SELECT uni_ds_unidade, max(coalesce(uni_ds_descricao, '')) FROM auxiliares.unidade_medida WHERE "
            "uni_ds_unidade IN (" + lista + ") GROUP BY uni_ds_unidade",
            [&](const RowView& v) { descricaoUnidade[std::string(v.text(0))] = Texto(v.text(1)); });
  }

  // ---- block 0 ----
  efd::TEscritorEfd w(efd::TipoEfd::Contribuicoes, [&](std::string_view l) { out += l; });
  w.Registro({"0000", versao, r.finalidade == 2 ? "1" : "0", "", "", dtIni, dtFim, Texto(est.nome), est.cnpj, est.uf,
              est.codMun, "", "00", "2"});
  w.Bloco('0', true);
  w.Registro(contador);
  w.Registro({"0110", cumulativo ? "2" : "1", cumulativo ? "" : "1", "1", cumulativo ? "9" : ""});
  w.Registro({"0140", "", Texto(est.nome), est.cnpj, est.uf, est.ie, est.codMun, Texto(est.im), ""});
  for (const auto& l : linhas0150) w.Registro(l);
  for (const auto& u : unidades) {
    const auto d = descricaoUnidade.find(u);
    w.Registro({"0190", u, d == descricaoUnidade.end() || d->second.empty() ? u : d->second});
  }
  for (const auto& l : linhas0200) w.Registro(l);
  w.FechaBloco();

  // ---- block C: the notes item by item, the NFC-e by CFOP and tax situation ----
  PorCodigo pis, cofins;
  bool abertoC = false;
  std::string atual, situacaoAtual;
  bool saidaAtual = false, nfceAtual = false;
  // An NFC-e's lines, gathered until the next document: (CFOP, CST PIS, rate, CST COFINS, rate) ->
  // operation, discount, PIS base and value, COFINS base and value.
  using ChaveC175 = std::tuple<std::string, std::string, std::int64_t, std::string, std::int64_t>;
  std::map<ChaveC175, std::array<std::int64_t, 6>> c175;
  const auto fechaNfce = [&] {
    for (const auto& [k, t] : c175)
      w.Registro({"C175", std::get<0>(k), Valor(t[0]), Valor(t[1]), std::get<1>(k), Valor(t[2]),
                  Aliquota(std::get<2>(k)), "", "", Valor(t[3]), std::get<3>(k), Valor(t[4]), Aliquota(std::get<4>(k)),
                  "", "", Valor(t[5]), "", ""});
    c175.clear();
  };
  const std::string dataOrdem = "CASE WHEN d.propria THEN d.data_emissao ELSE d.data_es END";
  s.query(
      "SELECT d.tipo, d.documento, d.modelo, d.propria, d.saida, coalesce(d.participante::text, ''), d.serie, d.numero, "
      "d.chave, d.data_emissao, d.data_es, d.situacao, d.valor_total, d.frete, d.seguro, d.desconto, d.outras, d.ipi, "
      "d.pis, d.cofins, d.modalidade_frete, "                                                     // 0-20
      "i.item, i.codigo_produto, i.quantidade, i.unidade, i.valor, i.desconto, i.cst, i.cfop, i.bc_icms, "
      "i.aliquota_icms, i.icms, i.bc_st, i.st, i.ipi, i.aliquota_ipi, i.cst_pis, i.bc_pis, i.aliquota_pis, i.pis, "
      "i.cst_cofins, i.bc_cofins, i.aliquota_cofins, i.cofins, "                                  // 21-43
      "coalesce(t.merc, 0), coalesce(t.bc_icms, 0), coalesce(t.icms, 0), coalesce(t.bc_st, 0), coalesce(t.st, 0) "  // 44-48
      "FROM escrituracao.documentos(" + periodo + ") d "
      "LEFT JOIN (SELECT i.tipo, i.documento, sum(i.valor) AS merc, sum(i.bc_icms) AS bc_icms, sum(i.icms) AS icms, "
      "sum(i.bc_st) AS bc_st, sum(i.st) AS st FROM escrituracao.itens(" + periodo +
          ") i GROUP BY i.tipo, i.documento) t ON t.tipo = d.tipo AND t.documento = d.documento "
      "LEFT JOIN escrituracao.itens(" + periodo + ") i ON i.tipo = d.tipo AND i.documento = d.documento AND "
      "d.situacao = 'A' "
      "WHERE d.tipo IN ('NFE', 'ENTRADA', 'NFCE') AND d.modelo IN " + modelosC +
          " ORDER BY " + dataOrdem + ", d.modelo, d.serie, d.numero, d.tipo, d.documento, i.item",
      [&](const RowView& v) {
        const std::string chave = std::string(v.text(0)) + "/" + std::string(v.text(1));
        if (chave != atual) {
          if (nfceAtual) fechaNfce();
          atual = chave;
          if (!abertoC) {
            w.Bloco('C', true);
            w.Registro({"C010", est.cnpj, "2"});
            abertoC = true;
          }
          const bool propria = v.text(3) == "t";
          nfceAtual = v.text(2) == "65";
          saidaAtual = v.text(4) == "t";
          situacaoAtual = CodSit(v.text(11));
          const std::string indOper = saidaAtual ? "1" : "0", indEmit = propria ? "0" : "1";
          if (situacaoAtual != "00") {
            // A document not in force carries only what identifies it; a voided number, no key.
            w.Registro({"C100", indOper, indEmit, "", std::string(v.text(2)), situacaoAtual, std::string(v.text(6)),
                        std::string(v.text(7)), situacaoAtual == "05" ? "" : std::string(v.text(8)), "", "", "", "", "",
                        "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
            nfceAtual = false;
            return;
          }
          const bool nfce = nfceAtual;
          const std::string vazio;
          w.Registro({"C100", indOper, indEmit, nfce ? vazio : std::string(v.text(5)), std::string(v.text(2)),
                      situacaoAtual, std::string(v.text(6)), std::string(v.text(7)), std::string(v.text(8)),
                      efd::DataIso(v.text(9)), nfce ? vazio : efd::DataIso(v.text(10)), Num(v.text(12), 2), "2",
                      Num(v.text(15), 2), "0", Num(v.text(44), 2), nfce ? "9" : std::string(v.text(20)),
                      Num(v.text(13), 2), Num(v.text(14), 2), Num(v.text(16), 2), Num(v.text(45), 2), Num(v.text(46), 2),
                      nfce ? vazio : Num(v.text(47), 2), nfce ? vazio : Num(v.text(48), 2),
                      nfce ? vazio : Num(v.text(17), 2), Num(v.text(18), 2), Num(v.text(19), 2), nfce ? vazio : "0",
                      nfce ? vazio : "0"});
        }
        if (situacaoAtual != "00" || v.isNull(21)) return;
        const std::string cstPis = Cst(v.text(36), saidaAtual), cstCofins = Cst(v.text(40), saidaAtual);
        const std::int64_t valor = Centavos(v.text(25)), desconto = Centavos(v.text(26));
        const std::int64_t basePis = Centavos(v.text(37)), baseCofins = Centavos(v.text(41));
        const std::int64_t aliqPis = Escala(v.text(38), 4), aliqCofins = Escala(v.text(42), 4);
        if (saidaAtual) {
          Soma(pis, cumulativo, cstPis, valor - desconto, basePis, aliqPis);
          Soma(cofins, cumulativo, cstCofins, valor - desconto, baseCofins, aliqCofins);
        }
        if (nfceAtual) {
          auto& t = c175[{std::string(v.text(28)), cstPis, aliqPis, cstCofins, aliqCofins}];
          t[0] += valor, t[1] += desconto, t[2] += basePis, t[3] += Centavos(v.text(39)), t[4] += baseCofins,
              t[5] += Centavos(v.text(43));
          return;
        }
        w.Registro({"C170", std::string(v.text(21)), std::string(v.text(22)), "", Num(v.text(23), 5),
                    Texto(v.text(24)), Num(v.text(25), 2), Num(v.text(26), 2), "0", std::string(v.text(27)),
                    std::string(v.text(28)), "", Num(v.text(29), 2), Num(v.text(30), 2), Num(v.text(31), 2),
                    Num(v.text(32), 2), "0", Num(v.text(33), 2), "", "", "", "0", Num(v.text(35), 2),
                    Num(v.text(34), 2), cstPis, Valor(basePis), Aliquota(aliqPis), "", "", Num(v.text(39), 2),
                    cstCofins, Valor(baseCofins), Aliquota(aliqCofins), "", "", Num(v.text(43), 2), ""});
      });
  if (nfceAtual) fechaNfce();
  if (abertoC) w.FechaBloco();

  // ---- block D: the CT-e and CT-e OS the company issued ----
  bool abertoD = false;
  s.query("SELECT d.modelo, d.situacao, d.serie, d.numero, d.cfop, d.data_emissao, d.valor_total, d.pis, d.cofins "
          "FROM escrituracao.documentos(" + periodo + ") d WHERE d.tipo IN ('CTE', 'CTEOS') "
          "ORDER BY d.data_emissao, d.modelo, d.serie, d.numero, d.documento",
          [&](const RowView& v) {
            if (!abertoD) {
              w.Bloco('D', true);
              w.Registro({"D010", est.cnpj});
              abertoD = true;
            }
            const std::string codSit = CodSit(v.text(1));
            const std::string numero = std::string(v.text(3));
            const std::int64_t total = codSit == "00" ? Centavos(v.text(6)) : 0;
            w.Registro({"D200", std::string(v.text(0)), codSit, std::string(v.text(2)), "", numero, numero,
                        std::string(v.text(4)), efd::DataIso(v.text(5)), Valor(total), "0"});
            if (codSit != "00") return;
            // The freight's contributions as its totals hold them: taxed at the regime's basic rate
            // when there is any, otherwise a revenue without contribution.
            const std::int64_t vPis = Centavos(v.text(7)), vCofins = Centavos(v.text(8));
            const std::int64_t aPis = cumulativo ? 6500 : 16500, aCofins = cumulativo ? 30000 : 76000;
            if (vPis > 0) {
              w.Registro({"D201", "01", Valor(total), Valor(total), Aliquota(aPis), Valor(Contribui(total, aPis)), ""});
              Soma(pis, cumulativo, "01", total, total, aPis);
            } else {
              w.Registro({"D201", "49", Valor(total), "0", "0", "0", ""});
            }
            if (vCofins > 0) {
              w.Registro({"D205", "01", Valor(total), Valor(total), Aliquota(aCofins), Valor(Contribui(total, aCofins)),
                          ""});
              Soma(cofins, cumulativo, "01", total, total, aCofins);
            } else {
              w.Registro({"D205", "49", Valor(total), "0", "0", "0", ""});
            }
          });
  if (abertoD) w.FechaBloco();

  // ---- block M: the contributions of the month ----
  w.Bloco('M', true);
  Apuracao(w, "M2", pis, cumulativo, "691201", "810902");
  Apuracao(w, "M6", cofins, cumulativo, "585601", "217201");
  w.FechaBloco();
  w.Encerra();
}

}  // namespace qvserver
