// The EFD-Contribuições from one ordered stream of the month, read once. One statement reads the
// month's documents (escrituracao.documentos, computed once) with their items (escrituracao.itens_consulta
// over the notes of block C in force) and their participants, each document numbered in the file's
// order and its rows following it by their items: block C's notes by the date of their record, model,
// series and number, then the CT-e issued of D200 by issue, model, series and number, then every other
// document, which only the checks read. The one sort (in memory: the generation's work_mem) hands the
// rows straight out, with each note's items' sums for its C100 on every row (a window over the same
// order, so no second sort). From each row as it passes: the note's C100 at its first row, each item's
// C170, an NFC-e's C175 summed by CFOP and situations until it ends, a CT-e's D200 with its D201 and
// D205; the contributions, credits and revenue without contribution of block M; the participants,
// items, units and accounts block 0 names; each document for the checks of its access key and of its
// being written in the file. Block 0 comes first in the file and names what the stream finds, so the
// stream's records are kept (their fields in one text) and written in their blocks' turn. No table of
// the month is made. Apart from the stream: the establishment, the accountant, the service notes of
// block A (whose documents join the check of those written) and the CT-e taken of D100, read from their
// own tables; the CF-e SAT of C860; the named people, items and accounts; a check of keys or documents
// that fails reads the documents again in their own order, to name the first that fails, as the checks
// name it.
#include "server/taxfiles/SpedContribuicoesGenerator.h"

#include "platform/data/Decimal.h"
#include "platform/text/Efd.h"
#include "platform/text/Documentos.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Leiaute.h"
#include "server/Database.h"
#include "server/LoginResource.h"
#include "server/taxfiles/EfdCampos.h"
#include "server/taxfiles/VerificacaoArquivo.h"

#include <array>
#include <algorithm>
#include <initializer_list>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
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

// A whole number of 10^-casas as the guide writes it (1650 at 3: "1,65").
std::string Escalado(std::int64_t v, int casas) {
  std::int64_t escala = 1;
  for (int i = 0; i < casas; ++i) escala *= 10;
  char b[48];
  std::snprintf(b, sizeof b, "%s%lld.%0*lld", v < 0 ? "-" : "", static_cast<long long>((v < 0 ? -v : v) / escala), casas,
                static_cast<long long>((v < 0 ? -v : v) % escala));
  return efd::Decimal(b, casas);
}

std::string Aliquota(std::int64_t dezmilesimos) { return Escalado(dezmilesimos, 4); }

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

// The credits on the month's inputs, for M100/M105 and M500/M505: by rate, then by the nature of the
// credit's base (NAT_BC_CRED) and the situation, the base. Only situation 50 is taken, a credit tied
// wholly to revenue taxed in the domestic market: the others need the revenue's apportionment, which
// the program does not keep. A cumulative company takes no credit.
using Creditos = std::map<std::int64_t, std::map<std::pair<std::string, std::string>, std::int64_t>>;

void Credita(Creditos& c, bool cumulativo, std::string_view cst, const std::string& natureza, std::int64_t base,
             std::int64_t aliquota) {
  if (cumulativo || cst != "50" || base == 0 || aliquota == 0) return;
  c[aliquota][{natureza, std::string(cst)}] += base;
}

// The nature of an input's credit by its CFOP: bought for resale (x102, x403) or used as an input.
std::string NaturezaCredito(std::string_view cfop) {
  const std::string_view fim = cfop.size() >= 3 ? cfop.substr(cfop.size() - 3) : cfop;
  return fim == "102" || fim == "403" ? "01" : "02";
}

// Revenue without the contribution (situations 04 to 09), for M400/M410 and M800/M810: by situation
// and the account it is booked to, then by the nature of the revenue (NAT_REC) the product's register
// gives; one without it, a service's among them, goes as 999, the tables' "other revenue".
using NaoTributadas = std::map<std::pair<std::string, std::string>, std::map<std::string, std::int64_t>>;

void NaoTributada(NaoTributadas& n, std::string_view cst, const std::string& natureza, const std::string& conta,
                  std::int64_t receita) {
  if (cst < "04" || cst > "09" || receita == 0) return;
  n[{std::string(cst), conta}][natureza.empty() ? std::string("999") : natureza] += receita;
}

void Receitas(efd::TEscritorEfd& w, const std::string& prefixo, const NaoTributadas& n) {
  for (const auto& [chave, porNatureza] : n) {
    std::int64_t total = 0;
    for (const auto& [k, v] : porNatureza) total += v;
    w.Registro({prefixo + "00", chave.first, Valor(total), chave.second, ""});
    for (const auto& [k, v] : porNatureza) w.Registro({prefixo + "10", k, Valor(v), chave.second, ""});
  }
}

// One of the two contributions' settlement: M100/M500 with M105/M505, the credits taken against the
// month's contribution as far as it goes, the rest kept as their balance; then M200/M600 with
// M205/M605 and M210/M610 after it.
void Apuracao(efd::TEscritorEfd& w, const std::string& prefixo, const PorCodigo& m, const Creditos& creditos,
              std::int64_t basica, bool cumulativo, const std::string& recNc, const std::string& recCum) {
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
  const std::string credito = prefixo == "M2" ? "M1" : "M5";
  std::int64_t aDescontar = nc, descontado = 0;
  for (const auto& [aliquota, porNatureza] : creditos) {
    std::int64_t base = 0;
    for (const auto& [k, b] : porNatureza) base += b;
    const std::int64_t v = Contribui(base, aliquota), usado = std::min(v, aDescontar);
    aDescontar -= usado, descontado += usado;
    w.Registro({credito + "00", aliquota == basica ? "101" : "102", "0", Valor(base), Aliquota(aliquota), "", "",
                Valor(v), "0", "0", "0", Valor(v), usado == v ? "0" : "1", Valor(usado), Valor(v - usado)});
    for (const auto& [k, b] : porNatureza)
      w.Registro({credito + "05", k.first, k.second, Valor(b), "", "", Valor(b), "", "", ""});
  }
  const std::int64_t devido = nc - descontado;
  w.Registro({prefixo + "00", Valor(nc), Valor(descontado), "0", Valor(devido), "0", "0", Valor(devido), Valor(cum),
              "0", "0", Valor(cum), Valor(devido + cum)});
  if (devido > 0) w.Registro({prefixo + "05", "08", recNc, Valor(devido)});
  if (cum > 0) w.Registro({prefixo + "05", "12", recCum, Valor(cum)});
  for (const auto& l : detalhe) w.Registro(l);
}

// The month's service notes as block A: those the company issued (NFS-e in force or cancelled) and
// those it took (received service notes of model 0, the NFS-e), each A100 with its items as A170.
// The services they name become 0200 lines of kind 09 (COD_ITEM "S" + the service's code for those
// issued, "LC" + the federal list's item for those taken, which carry only that item), apart from the
// products' codes; the people on the other side join the participants.
struct BlocoA {
  std::vector<Linha> linhas;
  std::map<std::string, Linha> servicos;  // COD_ITEM -> 0200
  std::set<std::string> contas;           // the accounts the notes are booked to, for 0500
};

BlocoA LeServicos(Snapshot& s, const std::string& e, const std::string& ini, const std::string& fim,
                  const std::string& amb, bool cumulativo, std::set<std::int64_t>& participantes, PorCodigo& pis,
                  PorCodigo& cofins, Creditos& creditoPis, Creditos& creditoCofins, NaoTributadas& isentasPis,
                  NaoTributadas& isentasCofins, verificacao::DocumentosDoArquivo& escritos) {
  BlocoA a;
  verificacao::DocumentoDoPeriodo documento;
  constexpr std::size_t kNenhum = static_cast<std::size_t>(-1);
  std::size_t a100 = kNenhum;  // the open note's A100 among the lines
  std::string atual;
  int item = 0;
  std::int64_t desconto = 0, basePisDoc = 0, pisDoc = 0, baseCofinsDoc = 0, cofinsDoc = 0;
  // The document's sums go into its A100 once its items are read.
  const auto fechaDocumento = [&] {
    if (a100 == kNenhum) return;
    Linha& l = a.linhas[a100];
    l[13] = Valor(desconto), l[14] = Valor(basePisDoc), l[15] = Valor(pisDoc), l[16] = Valor(baseCofinsDoc),
    l[17] = Valor(cofinsDoc);
    a100 = kNenhum;
  };
  // One query's rows: 0 key, 1 in force, 2 participant, 3 series, 4 sub-series, 5 number, 6 key, 7 date,
  // 8 document's value, 9 ISS; then the item: 10 (null without items), 11 service code, 12 description,
  // 13 list item, 14 complement, 15 value, 16 discount, 17-19 PIS CST, base, rate, 20-22 COFINS, 23 the
  // note's account.
  const auto le = [&](const std::string& sql, bool emitida) {
    atual.clear();
    s.query(sql, [&](const RowView& v) {
      const std::string chave = std::string(v.text(0));
      if (chave != atual) {
        fechaDocumento();
        atual = chave;
        item = 0;
        desconto = basePisDoc = pisDoc = baseCofinsDoc = cofinsDoc = 0;
        const bool vigente = v.text(1) == "t";
        // Each note for the check of the documents written, as the check's own reading names them.
        documento.tipo = emitida ? "NFSE" : "NFSE_ENTRADA", documento.modelo = emitida ? "" : "00";
        documento.propria = emitida, documento.participante.assign(v.text(2)), documento.serie.assign(v.text(3));
        documento.numero.assign(v.text(5)), documento.data.assign(v.text(7)), documento.situacao = vigente ? "A" : "C";
        escritos.Espera(documento);
        const std::string indOper = emitida ? "1" : "0", indEmit = emitida ? "0" : "1";
        if (!vigente) {
          // A cancelled note carries only what identifies it.
          a.linhas.push_back({"A100", indOper, indEmit, "", "02", Texto(v.text(3)), Texto(v.text(4)),
                              Texto(v.text(5)), Texto(v.text(6)), efd::DataIso(v.text(7)), "", "", "", "", "", "",
                              "", "", "", "", ""});
          return;
        }
        if (!v.isNull(2)) participantes.insert(v.integer(2));
        a.linhas.push_back({"A100", indOper, indEmit, std::string(v.text(2)), "00", Texto(v.text(3)),
                            Texto(v.text(4)), Texto(v.text(5)), Texto(v.text(6)), efd::DataIso(v.text(7)), "",
                            Num(v.text(8), 2), "9", "0", "0", "0", "0", "0", "0", "0", Num(v.text(9), 2)});
        a100 = a.linhas.size() - 1;
      }
      if (a100 == kNenhum || v.isNull(10)) return;
      const std::string lista = Texto(v.text(13));
      std::string codigo, descricao;
      if (emitida) {
        codigo = "S" + std::string(v.text(11));
        descricao = Texto(v.text(12));
      } else {
        codigo = "LC" + lista;
        descricao = lista.empty() ? std::string("SERVICO TOMADO") : Texto(v.text(12));
      }
      if (descricao.empty()) descricao = codigo;
      a.servicos.emplace(codigo, Linha{"0200", codigo, descricao, "", "", "", "09", "", "", "", lista, ""});
      const std::string cstPis = Cst(v.text(17), emitida), cstCofins = Cst(v.text(20), emitida);
      const std::int64_t valor = Centavos(v.text(15)), desc = Centavos(v.text(16));
      const std::int64_t basePis = Centavos(v.text(18)), baseCofins = Centavos(v.text(21));
      const std::int64_t aliqPis = Escala(v.text(19), 4), aliqCofins = Escala(v.text(22), 4);
      const std::int64_t vPis = Contribui(basePis, aliqPis), vCofins = Contribui(baseCofins, aliqCofins);
      // Only an entry with a credit's situation (50 to 66) says the credit's nature: a service taken as
      // an input, bought in the country.
      const bool credito = !emitida && cstPis >= "50" && cstPis <= "66";
      // A note is booked to one account, which each of its items carries.
      const std::string conta = std::string(v.text(23));
      if (!conta.empty()) a.contas.insert(conta);
      a.linhas.push_back({"A170", std::to_string(++item), codigo, Texto(v.text(14)), Valor(valor), Valor(desc),
                          credito ? "03" : "", credito ? "0" : "", cstPis, Valor(basePis), Aliquota(aliqPis),
                          Valor(vPis), cstCofins, Valor(baseCofins), Aliquota(aliqCofins), Valor(vCofins), conta, ""});
      desconto += desc, basePisDoc += basePis, pisDoc += vPis, baseCofinsDoc += baseCofins, cofinsDoc += vCofins;
      if (emitida) {
        Soma(pis, cumulativo, cstPis, valor - desc, basePis, aliqPis);
        Soma(cofins, cumulativo, cstCofins, valor - desc, baseCofins, aliqCofins);
        NaoTributada(isentasPis, cstPis, "", conta, valor - desc);
        NaoTributada(isentasCofins, cstCofins, "", conta, valor - desc);
      } else {
        Credita(creditoPis, cumulativo, cstPis, "03", basePis, aliqPis);
        Credita(creditoCofins, cumulativo, cstCofins, "03", baseCofins, aliqCofins);
      }
    });
    fechaDocumento();
  };
  const std::string tributos =
      "coalesce(cp.cpi_ds_cstpis, ''), coalesce(i.nsi_vl_bcpis, 0), coalesce(i.nsi_vl_aliquotapis, 0), "
      "coalesce(cc.cco_ds_cstcofins, ''), coalesce(i.nsi_vl_bccofins, 0), coalesce(i.nsi_vl_aliquotacofins, 0), "
      "coalesce(pc.pcc_ds_codigo_plano, '') ";
  // The account in the company's own chart: 0500 describes only those.
  const auto conta = [](const char* coluna, const char* empresa) {
    return std::string("LEFT JOIN public.plano_contas_contabil pc ON pc.pcc_cd_pcc = n.") + coluna +
           " AND pc.pcc_cd_empresa = n." + empresa + " ";
  };
  const std::string cst = "LEFT JOIN auxiliares.cstpis cp ON cp.cpi_cd_cstpis = i.nsi_cd_cstpis "
                          "LEFT JOIN auxiliares.cstcofins cc ON cc.cco_cd_cstcofins = i.nsi_cd_cstcofins ";
  le("SELECT n.nfs_cd_nota_fiscal_servico, n.nfs_cd_situacao = 2, n.nfs_cd_tomador, coalesce(n.nfs_cd_serie, ''), '', "
     "coalesce(nullif(n.nfs_ds_numero_nfs, ''), n.nfs_cd_numero::text, ''), '', n.nfs_dt_emissao::date, "
     "coalesce(n.nfs_vl_servico, 0), coalesce(n.nfs_vl_iss, 0), i.nsi_cd_nota_fiscal_servico_item, "
     "coalesce(sv.tse_cd_codigo_externo::text, sv.tse_cd_servico::text, ''), coalesce(sv.tse_ds_descricao, ''), "
     "coalesce(st.sev_ds_numero, ''), coalesce(i.nsi_tx_descricao_complementar, ''), coalesce(i.nsi_vl_servico, 0), "
     "coalesce(i.nsi_vl_desc_incondicionado, 0), " + tributos +
         "FROM public.nfs n LEFT JOIN public.nfs_item i ON i.nsi_cd_nota_fiscal_servico = n.nfs_cd_nota_fiscal_servico "
         "AND n.nfs_cd_situacao = 2 LEFT JOIN public.servico sv ON sv.tse_cd_servico = i.nsi_cd_codigoservico "
         "LEFT JOIN auxiliares.servico_tipo st ON st.sev_cd_servicotipo = sv.tse_cd_servicotipo " + cst +
         conta("nfs_cd_plano_contas_contabil", "nfs_cd_empresa") +
         "WHERE n.nfs_cd_empresa = " + e + " AND coalesce(n.nfs_fl_ambiente, 2) = " + amb +
         " AND n.nfs_cd_situacao IN (2, 3) AND n.nfs_dt_emissao >= " + ini + " AND n.nfs_dt_emissao < " + fim +
         " + 1 ORDER BY n.nfs_dt_emissao, n.nfs_cd_serie, n.nfs_cd_numero, n.nfs_cd_nota_fiscal_servico, "
         "i.nsi_cd_controle, i.nsi_cd_nota_fiscal_servico_item",
     true);
  le("SELECT n.nse_cd_nes, true, n.nse_cd_codfornecedor, coalesce(n.nse_ds_serie, ''), coalesce(n.nse_ds_sub_serie, ''), "
     "coalesce(n.nse_ds_numero, ''), coalesce(n.nse_ds_chave, ''), n.nse_dt_emissao::date, "
     "coalesce(n.nse_vl_servico_liquido, 0), coalesce(n.nse_vl_iss, 0), i.nsi_cd_nsi, '', coalesce(st.sev_ds_descricao, ''), "
     "coalesce(st.sev_ds_numero, ''), coalesce(i.nsi_ds_descricao, ''), coalesce(i.nsi_vl_valorbruto, 0), "
     "coalesce(i.nsi_vl_desconto, 0), " + tributos +
         "FROM public.nfsentrada n LEFT JOIN public.nfsentrada_item i ON i.nsi_cd_nse = n.nse_cd_nes "
         "LEFT JOIN auxiliares.servico_tipo st ON st.sev_cd_servicotipo = i.nsi_cd_servicotipo " + cst +
         conta("nse_cd_plano_contas_contabil", "nse_cd_empresa") +
         "WHERE n.nse_cd_empresa = " + e + " AND coalesce(n.nse_cd_modelo, 0) = 0 AND n.nse_dt_entrada >= " + ini +
         " AND n.nse_dt_entrada < " + fim + " + 1 ORDER BY n.nse_dt_entrada, n.nse_ds_serie, n.nse_ds_numero, "
         "n.nse_cd_nes, i.nsi_cd_controle, i.nsi_cd_nsi",
     false);
  return a;
}

// The CT-e the company took as a carrier's customer (received notes of model 57 or 67), each D100 with
// one D101 and one D105 per item. The note keeps whose goods the freight carried (IND_NAT_FRT, from
// the CT-e's sender and recipient when it was read from its file), and the credit a line's CST takes
// goes by it (NAT_BC_CRED, Tabela 4.3.7):
//  - 0, a sale's freight the company bears as seller: storage and freight in sales (07);
//  - 1, a sale's freight the buyer bears: not the seller's 07, so another operation with credit (13);
//  - 2 and 3, a purchase's, with and without credit: a service taken as an input (03);
//  - 4 and 5, a transfer of finished goods or of goods in production between the company's
//    establishments, and 9, any other: another operation with credit (13).
// A note of before that was kept goes as a purchase's, as it always went.
std::string NaturezaDoFrete(std::string_view guardada, bool credito) {
  if (guardada.empty() || guardada == "2" || guardada == "3") return credito ? "2" : "3";
  return std::string(guardada);
}
std::string BaseDoCredito(std::string_view naturezaFrete) {
  if (naturezaFrete == "0") return "07";
  if (naturezaFrete == "2" || naturezaFrete == "3") return "03";
  return "13";
}

struct ConhecimentoTomado {
  Linha d100;
  std::vector<Linha> pis, cofins;  // D101 and D105, COD_CTA (their last field) written from `cfops`
  std::vector<std::string> cfops;  // the items' CFOPs, for their accounts
  std::string cfop;                // the document's, for D100's account
};

std::vector<ConhecimentoTomado> LeConhecimentosTomados(Snapshot& s, const std::string& e, const std::string& ini,
                                                        const std::string& fim, bool cumulativo,
                                                        std::set<std::int64_t>& participantes, Creditos& creditoPis,
                                                        Creditos& creditoCofins) {
  std::vector<ConhecimentoTomado> cts;
  std::int64_t atual = -1;
  // 0 key, 1 model, 2 carrier, 3 series, 4 number, 5 key of access, 6 issued, 7 taken in, 8 value, 9 discount,
  // 10 ICMS base, 11 ICMS, 12 CFOP; the item (13 null without items): 14 value, 15 its CFOP, 16-18 PIS CST,
  // base and rate, 19-21 COFINS; 22 the freight's nature as kept.
  s.query("SELECT n.nse_cd_nes, lpad(n.nse_cd_modelo::text, 2, '0'), n.nse_cd_codfornecedor, "
          "coalesce(n.nse_ds_serie, ''), coalesce(n.nse_ds_numero, ''), coalesce(n.nse_ds_chave, ''), "
          "n.nse_dt_emissao::date, n.nse_dt_entrada::date, coalesce(n.nse_vl_servico_liquido, 0), "
          "coalesce(n.nse_vl_desconto, 0), coalesce(n.nse_vl_bcicms, 0), coalesce(n.nse_vl_icms, 0), "
          "replace(coalesce(c.cfo_ds_cfop, ''), '.', ''), i.nsi_cd_nsi, coalesce(i.nsi_vl_valorbruto, 0), "
          "replace(coalesce(ci.cfo_ds_cfop, c.cfo_ds_cfop, ''), '.', ''), coalesce(cp.cpi_ds_cstpis, ''), "
          "coalesce(i.nsi_vl_bcpis, 0), coalesce(i.nsi_vl_aliquotapis, 0), coalesce(cc.cco_ds_cstcofins, ''), "
          "coalesce(i.nsi_vl_bccofins, 0), coalesce(i.nsi_vl_aliquotacofins, 0), coalesce(n.nse_cd_natureza_frete::text, '') "
          "FROM public.nfsentrada n LEFT JOIN auxiliares.cfop c ON c.cfo_cd_cfop = n.nse_cd_cfop "
          "LEFT JOIN public.nfsentrada_item i ON i.nsi_cd_nse = n.nse_cd_nes "
          "LEFT JOIN auxiliares.cfop ci ON ci.cfo_cd_cfop = i.nsi_cd_cfop "
          "LEFT JOIN auxiliares.cstpis cp ON cp.cpi_cd_cstpis = i.nsi_cd_cstpis "
          "LEFT JOIN auxiliares.cstcofins cc ON cc.cco_cd_cstcofins = i.nsi_cd_cstcofins "
          "WHERE n.nse_cd_empresa = " + e + " AND n.nse_cd_modelo IN (57, 67) AND n.nse_dt_entrada >= " + ini +
              " AND n.nse_dt_entrada < " + fim + " + 1 ORDER BY n.nse_dt_entrada, n.nse_cd_modelo, n.nse_ds_serie, "
              "n.nse_ds_numero, n.nse_cd_nes, i.nsi_cd_controle, i.nsi_cd_nsi",
          [&](const RowView& v) {
            if (v.integer(0) != atual) {
              atual = v.integer(0);
              if (!v.isNull(2)) participantes.insert(v.integer(2));
              const std::string valor = Num(v.text(8), 2);
              cts.push_back({Linha{"D100", "0", "1", std::string(v.text(2)), std::string(v.text(1)), "00",
                                   Texto(v.text(3)), "", Texto(v.text(4)), Texto(v.text(5)), efd::DataIso(v.text(6)),
                                   efd::DataIso(v.text(7)), "0", "", valor, Num(v.text(9), 2), IndFrtDaNatureza(v.text(22)), valor,
                                   Num(v.text(10), 2), Num(v.text(11), 2), "0", "", ""},
                             {}, {}, {}, std::string(v.text(12))});
            }
            if (v.isNull(13)) return;
            ConhecimentoTomado& ct = cts.back();
            const std::int64_t valor = Centavos(v.text(14));
            const auto linha = [&](const char* reg, int k, Creditos& creditos) {
              const std::string cst = Cst(v.text(k), false);
              const std::int64_t base = Centavos(v.text(k + 1)), aliquota = Escala(v.text(k + 2), 4);
              const bool credito = cst >= "50" && cst <= "66";
              const std::string natureza = NaturezaDoFrete(v.text(22), credito), baseCredito = BaseDoCredito(natureza);
              Credita(creditos, cumulativo, cst, baseCredito, base, aliquota);
              return Linha{reg, natureza, Valor(valor), cst, credito ? baseCredito : "", Valor(base),
                           Aliquota(aliquota), Valor(Contribui(base, aliquota)), ""};
            };
            ct.pis.push_back(linha("D101", 16, creditoPis));
            ct.cofins.push_back(linha("D105", 19, creditoCofins));
            ct.cfops.push_back(std::string(v.text(15)));
          });
  return cts;
}

// Where the file writes each document of the period, by the Guia Prático's registers for its model: the
// services issued and taken in A100; the notes of block C's models in C100, one by one as C010 says, and
// the CF-e SAT in its equipment's day (C860), by the range of numbers; the CT-e taken in D100; those the
// company issued in D200, by series and range of numbers.
verificacao::Destino OndeVai(const verificacao::DocumentoDoPeriodo& d) {
  using verificacao::DoModelo;
  if (d.tipo == "NFSE" || (d.tipo == "NFSE_ENTRADA" && d.modelo == "00")) {
    // A100 names no model: a service note has none.
    verificacao::Destino a100{"A100", {{"IND_EMIT", d.propria ? "0" : "1"}, {"SER", d.serie}, {"NUM_DOC", d.numero}}, "", "", ""};
    if (!d.propria) a100.campos.emplace_back("COD_PART", d.participante);
    return a100;
  }
  if ((d.tipo == "NFE" || d.tipo == "ENTRADA" || d.tipo == "NFCE") && DoModelo(d, {"01", "1B", "04", "55", "65"}))
    return verificacao::RegistroEfd(d, "C100");
  if (d.tipo == "CFE")
    return {"C860", {{"COD_MOD", "59"}, {"NR_SAT", d.serie}, {"DT_DOC", efd::DataIso(d.data)}}, "DOC_INI", "DOC_FIM", ""};
  if (d.tipo == "NFSE_ENTRADA" && DoModelo(d, {"57", "67"})) return verificacao::RegistroEfd(d, "D100");
  if (d.tipo == "CTE" || d.tipo == "CTEOS")
    return {"D200", {{"COD_MOD", d.modelo}, {"SER", d.serie}}, "NUM_DOC_INI", "NUM_DOC_FIN", ""};
  return {};
}

// Records made as the month's stream passes, kept until their block's turn: block 0, first in the file,
// names what the stream finds. Their fields one after another in one text, so that a month's 400,000
// records hold no string of their own while they wait, and none is made for a record until it is written.
class Guardados {
 public:
  // The fields may be the record's temporaries: they are copied before the statement that makes them ends.
  void Guarda(std::initializer_list<std::string_view> campos) {
    for (const std::string_view c : campos) {
      texto_ += c;
      if (texto_.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("the records kept for the file pass 4 GB");
      fins_.push_back(static_cast<std::uint32_t>(texto_.size()));
    }
    registros_.push_back(static_cast<std::uint32_t>(fins_.size()));
  }
  bool Vazio() const { return registros_.empty(); }
  // Each record to the writer, in the order kept; nothing is kept after.
  void Escreve(efd::TEscritorEfd& w) {
    Linha campos;
    std::size_t campo = 0, inicio = 0;
    for (const std::uint32_t fim : registros_) {
      campos.resize(fim - campo);
      for (std::string& c : campos) {
        c.assign(texto_, inicio, fins_[campo] - inicio);
        inicio = fins_[campo++];
      }
      w.Registro(campos);
    }
    *this = Guardados();
  }

 private:
  std::string texto_;
  std::vector<std::uint32_t> fins_, registros_;
};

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
  if (est.codMun.empty())
    throw GenerationRefused("O SPED Contribuições precisa do município da empresa: o cadastro da empresa não o tem.");
  // A code the IBGE table does not hold gives no state: the check names it.
  if (est.uf.empty()) verificacao::Estabelecimento(s, est.cnpj, est.ie, est.uf, est.codMun, "0000");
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

  // ---- the month's stream: block C's notes and block D's CT-e issued, and what block 0 names of them ----
  const std::string modelosC = "('01', '1B', '04', '55', '65')";
  std::set<std::int64_t> participantes, produtos;
  std::set<std::string> unidades, cfopsDosItens, cfopsDosConhecimentos;
  PorCodigo pis, cofins;
  Creditos creditoPis, creditoCofins;
  NaoTributadas isentasPis, isentasCofins;
  // What the stream's lines are booked to and the nature of revenue they take, read before it.
  const ContasDosCfops contaDoItem = ContasPorCfop(s, e);
  std::map<std::int64_t, std::string> naturezaReceita;
  s.query("SELECT p.pro_cd_produto, n.nre_ds_natureza_receita FROM public.produto p JOIN auxiliares.natureza_receita n "
          "ON n.nre_cd_natureza_receita = p.pro_cd_codnaturezareceita WHERE coalesce(n.nre_ds_natureza_receita, '') <> ''",
          [&](const RowView& v) { naturezaReceita.emplace(v.integer(0), Texto(v.text(1))); });
  std::string consultaItens, consultaParticipantes;
  s.query("SELECT escrituracao.itens_consulta('(SELECT d.tipo, d.documento FROM d WHERE d.grupo = 0 AND d.situacao = "
          "''A'')', true), escrituracao.participantes_consulta('d')",
          [&](const RowView& v) { consultaItens.assign(v.text(0)), consultaParticipantes.assign(v.text(1)); });
  // Group 0, block C's notes, by the date of their record (own ones by issue, received ones by entry),
  // model, series and number; group 1, the CT-e and CT-e OS issued of D200, by issue, model, series and
  // number; group 2, every other document, for the checks alone. Each document is numbered in that
  // order (`posicao`), and its rows follow it by their items: one sort of one number and the item.
  const std::string fluxo =
      "WITH d AS MATERIALIZED (SELECT y.*, row_number() OVER (ORDER BY y.grupo, y.data, y.modelo, y.serie, y.numero, "
      "y.tipo, y.documento) AS posicao FROM (SELECT x.*, CASE WHEN x.tipo IN ('NFE', 'ENTRADA', 'NFCE') AND x.modelo IN " +
      modelosC + " THEN 0 WHEN x.tipo IN ('CTE', 'CTEOS') THEN 1 ELSE 2 END AS grupo, CASE WHEN x.propria OR x.tipo IN "
      "('CTE', 'CTEOS') THEN x.data_emissao ELSE x.data_es END AS data FROM escrituracao.documentos(" + periodo +
      ") x WHERE NOT (x.tipo = 'NFSE_ENTRADA' AND x.modelo = '00')) y), "
      "p(participante, nome, cnpj, cpf, ie, suframa, uf, cod_mun, logradouro, numero, complemento, bairro, cod_pais) AS (" +
      consultaParticipantes + "), i(tipo, documento, item, produto, codigo_produto, cfop, cst, unidade, quantidade, "
      "valor, desconto, frete, seguro, outras, bc_icms, aliquota_icms, icms, reducao_bc, isento, outros, bc_st, st, ipi, "
      "aliquota_ipi, cst_pis, bc_pis, aliquota_pis, pis, cst_cofins, bc_cofins, aliquota_cofins, cofins) AS (" +
      consultaItens + ") "
      "SELECT d.posicao, d.grupo, d.tipo, d.modelo, d.propria, d.saida, coalesce(d.participante::text, ''), d.serie, "
      "d.numero, d.chave, d.data_emissao, d.data_es, d.situacao, d.valor_total, d.frete, d.seguro, d.desconto, d.outras, "
      "d.ipi, d.pis, d.cofins, d.modalidade_frete, d.cfop, "
      "i.item, i.codigo_produto, i.quantidade, i.unidade, i.valor, i.desconto, i.cst, i.cfop, i.bc_icms, "
      "i.aliquota_icms, i.icms, i.bc_st, i.st, i.ipi, i.aliquota_ipi, i.cst_pis, i.bc_pis, i.aliquota_pis, i.pis, "
      "i.cst_cofins, i.bc_cofins, i.aliquota_cofins, i.cofins, i.produto, "
      "coalesce(sum(i.valor) OVER w, 0), coalesce(sum(i.bc_icms) OVER w, 0), coalesce(sum(i.icms) OVER w, 0), "
      "coalesce(sum(i.bc_st) OVER w, 0), coalesce(sum(i.st) OVER w, 0), "
      "coalesce(p.cnpj, ''), coalesce(p.cpf, ''), left(coalesce(p.cod_mun::text, ''), 2) "
      "FROM d LEFT JOIN i ON i.tipo = d.tipo AND i.documento = d.documento "
      "LEFT JOIN p ON p.participante = d.participante "
      // The header's sums ride on every item row: each window is a document, in the rows' own order,
      // so the one sort serves the sums and the file alike.
      "WINDOW w AS (PARTITION BY d.posicao ORDER BY i.item ROWS BETWEEN UNBOUNDED PRECEDING AND UNBOUNDED FOLLOWING) "
      "ORDER BY d.posicao, i.item";

  // The columns of the month's stream (the statement below).
  enum Coluna : int {
    kPosicao, kGrupo, kTipo, kModelo, kPropria, kSaida, kParticipante, kSerie, kNumero, kChave, kDataEmissao, kDataEs,
    kSituacao, kValorTotal, kFrete, kSeguro, kDesconto, kOutras, kIpiDocumento, kPisDocumento, kCofinsDocumento,
    kModalidadeFrete, kCfopDocumento,  // the document
    kItem, kCodigoProduto, kQuantidade, kUnidade, kValor, kDescontoItem, kCst, kCfop, kBcIcms, kAliquotaIcms, kIcms,
    kBcSt, kSt, kIpi, kAliquotaIpi, kCstPis, kBcPis, kAliquotaPis, kPis, kCstCofins, kBcCofins, kAliquotaCofins,
    kCofins, kProduto,                                          // its item
    kSomaValor, kSomaBcIcms, kSomaIcms, kSomaBcSt, kSomaSt,     // its items' sums, for C100
    kCnpj, kCpf, kUfDoParticipante,                             // its participant, for the check of its key
  };
  Guardados blocoC, blocoD;
  // The notes go to C100 (CHV_NFE, field 09), the CT-e taken to D100 (CHV_CTE, field 10); the CF-e SAT
  // to C860 and the CT-e issued to D200, which sum them by day and name no key.
  const verificacao::OndeVaiAChave ondeVaiAChave = [](std::string_view tipo, std::string_view) -> verificacao::CampoDaChave {
    if (tipo == "CFE") return {"C860", ""};
    if (tipo == "CTE" || tipo == "CTEOS") return {"D200", ""};
    if (tipo == "NFSE_ENTRADA") return {"D100", "CHV_CTE"};
    return {"C100", "CHV_NFE"};
  };
  const std::string tiposComChave = "('NFE', 'ENTRADA', 'NFCE', 'CFE', 'CTE', 'CTEOS', 'NFSE_ENTRADA')";
  verificacao::ConferenciaDeChaves chaves(ondeVaiAChave, est.cnpj, est.codMun);
  verificacao::DocumentosDoArquivo escritos(qv::text::leiaute::EfdContribuicoes(), OndeVai);
  verificacao::DocumentoDoPeriodo documento;
  bool chaveFalhou = false;
  std::int64_t atual = -1, grupo = 0;
  std::string situacaoAtual;
  bool saidaAtual = false, nfceAtual = false, comProdutos = false, comCfops = false;
  // An NFC-e's lines, gathered until the next document: (CFOP, CST PIS, rate, CST COFINS, rate) ->
  // operation, discount, PIS base and value, COFINS base and value.
  using ChaveC175 = std::tuple<std::string, std::string, std::int64_t, std::string, std::int64_t>;
  std::map<ChaveC175, std::array<std::int64_t, 6>> c175;
  const auto fechaNfce = [&] {
    for (const auto& [k, t] : c175)
      blocoC.Guarda({"C175", std::get<0>(k), Valor(t[0]), Valor(t[1]), std::get<1>(k), Valor(t[2]),
                     Aliquota(std::get<2>(k)), "", "", Valor(t[3]), std::get<3>(k), Valor(t[4]),
                     Aliquota(std::get<4>(k)), "", "", Valor(t[5]), contaDoItem(std::get<0>(k)), ""});
    c175.clear();
  };
  s.query(fluxo, [&](const RowView& v) {
    if (v.integer(kPosicao) != atual) {
      if (nfceAtual) fechaNfce();
      nfceAtual = comProdutos = comCfops = false;
      atual = v.integer(kPosicao);
      grupo = v.integer(kGrupo);
      const std::string_view tipo = v.text(kTipo), modelo = v.text(kModelo), situacao = v.text(kSituacao);
      const bool propria = v.text(kPropria) == "t";
      // Every document for the checks of the documents written and of the keys.
      documento.tipo.assign(tipo), documento.modelo.assign(modelo), documento.propria = propria;
      documento.participante.assign(v.text(kParticipante)), documento.serie.assign(v.text(kSerie));
      documento.numero.assign(v.text(kNumero)), documento.data.assign(v.text(kDataEmissao));
      documento.situacao.assign(situacao);
      escritos.Espera(documento);
      if (!chaveFalhou && verificacao::ConferenciaDeChaves::ComChave(modelo, situacao) &&
          (tipo == "NFE" || tipo == "ENTRADA" || tipo == "NFCE" || tipo == "CFE" || tipo == "CTE" || tipo == "CTEOS" ||
           tipo == "NFSE_ENTRADA")) {
        try {
          chaves.Confere(tipo, modelo, documento.serie, documento.numero, v.text(kChave), documento.data, propria,
                         v.text(kCnpj), v.text(kCpf), v.text(kUfDoParticipante));
        } catch (const GenerationRefused&) {
          chaveFalhou = true;
        }
      }
      // A CT-e's contributions are booked to its CFOP's account, issued or taken.
      if (situacao == "A" && !v.text(kCfopDocumento).empty() &&
          (grupo == 1 || (tipo == "NFSE_ENTRADA" && (modelo == "57" || modelo == "67"))))
        cfopsDosConhecimentos.emplace(v.text(kCfopDocumento));
      if (grupo == 1) {
        // D200, by series and range of numbers: one a CT-e.
        const std::string codSit = CodSit(situacao);
        const std::string numero = std::string(v.text(kNumero));
        const std::int64_t total = codSit == "00" ? Centavos(v.text(kValorTotal)) : 0;
        blocoD.Guarda({"D200", std::string(modelo), codSit, std::string(v.text(kSerie)), "", numero, numero,
                       std::string(v.text(kCfopDocumento)), efd::DataIso(v.text(kDataEmissao)), Valor(total), "0"});
        if (codSit != "00") return;
        // The freight's contributions as its totals hold them: taxed at the regime's basic rate
        // when there is any, otherwise a revenue without contribution.
        const std::int64_t vPis = Centavos(v.text(kPisDocumento)), vCofins = Centavos(v.text(kCofinsDocumento));
        const std::int64_t aPis = cumulativo ? 6500 : 16500, aCofins = cumulativo ? 30000 : 76000;
        const std::string conta = contaDoItem(v.text(kCfopDocumento));
        if (vPis > 0) {
          blocoD.Guarda({"D201", "01", Valor(total), Valor(total), Aliquota(aPis), Valor(Contribui(total, aPis)), conta});
          Soma(pis, cumulativo, "01", total, total, aPis);
        } else {
          blocoD.Guarda({"D201", "49", Valor(total), "0", "0", "0", conta});
        }
        if (vCofins > 0) {
          blocoD.Guarda({"D205", "01", Valor(total), Valor(total), Aliquota(aCofins),
                         Valor(Contribui(total, aCofins)), conta});
          Soma(cofins, cumulativo, "01", total, total, aCofins);
        } else {
          blocoD.Guarda({"D205", "49", Valor(total), "0", "0", "0", conta});
        }
        return;
      }
      if (grupo != 0) return;
      // The notes written item by item name their participants, items and units in block 0; the
      // NFC-e's lines name no item, but their CFOPs' accounts.
      comProdutos = situacao == "A" && (tipo == "NFE" || tipo == "ENTRADA") && modelo != "65";
      comCfops = comProdutos || (situacao == "A" && tipo == "NFCE" && modelo == "65");
      if (comProdutos && !v.text(kParticipante).empty()) participantes.insert(v.integer(kParticipante));
      nfceAtual = modelo == "65";
      saidaAtual = v.text(kSaida) == "t";
      situacaoAtual = CodSit(situacao);
      const std::string indOper = saidaAtual ? "1" : "0", indEmit = propria ? "0" : "1";
      if (situacaoAtual != "00") {
        // A document not in force carries only what identifies it; a voided number, no key.
        blocoC.Guarda({"C100", indOper, indEmit, "", std::string(modelo), situacaoAtual, std::string(v.text(kSerie)),
                       std::string(v.text(kNumero)), situacaoAtual == "05" ? "" : std::string(v.text(kChave)), "", "",
                       "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""});
        nfceAtual = false;
        return;
      }
      const bool nfce = nfceAtual;
      const std::string vazio;
      blocoC.Guarda({"C100", indOper, indEmit, nfce ? vazio : std::string(v.text(kParticipante)), std::string(modelo),
                     situacaoAtual, std::string(v.text(kSerie)), std::string(v.text(kNumero)),
                     std::string(v.text(kChave)), efd::DataIso(v.text(kDataEmissao)),
                     nfce ? vazio : efd::DataIso(v.text(kDataEs)), Num(v.text(kValorTotal), 2), "2",
                     Num(v.text(kDesconto), 2), "0", Num(v.text(kSomaValor), 2),
                     nfce ? "9" : std::string(v.text(kModalidadeFrete)), Num(v.text(kFrete), 2),
                     Num(v.text(kSeguro), 2), Num(v.text(kOutras), 2), Num(v.text(kSomaBcIcms), 2),
                     Num(v.text(kSomaIcms), 2), nfce ? vazio : Num(v.text(kSomaBcSt), 2),
                     nfce ? vazio : Num(v.text(kSomaSt), 2), nfce ? vazio : Num(v.text(kIpiDocumento), 2),
                     Num(v.text(kPisDocumento), 2), Num(v.text(kCofinsDocumento), 2), nfce ? vazio : "0",
                     nfce ? vazio : "0"});
    }
    if (grupo != 0 || v.isNull(kItem)) return;
    const std::string_view cfop = v.text(kCfop);
    if (comCfops && !cfop.empty()) cfopsDosItens.emplace(cfop);
    if (comProdutos && !v.isNull(kProduto)) {
      produtos.insert(v.integer(kProduto));
      if (!v.text(kUnidade).empty()) unidades.emplace(v.text(kUnidade));
    }
    if (situacaoAtual != "00") return;
    const std::string cstPis = Cst(v.text(kCstPis), saidaAtual), cstCofins = Cst(v.text(kCstCofins), saidaAtual);
    const std::int64_t valor = Centavos(v.text(kValor)), desconto = Centavos(v.text(kDescontoItem));
    const std::int64_t basePis = Centavos(v.text(kBcPis)), baseCofins = Centavos(v.text(kBcCofins));
    const std::int64_t aliqPis = Escala(v.text(kAliquotaPis), 4), aliqCofins = Escala(v.text(kAliquotaCofins), 4);
    if (saidaAtual) {
      Soma(pis, cumulativo, cstPis, valor - desconto, basePis, aliqPis);
      Soma(cofins, cumulativo, cstCofins, valor - desconto, baseCofins, aliqCofins);
      if ((cstPis >= "04" && cstPis <= "09") || (cstCofins >= "04" && cstCofins <= "09")) {
        const auto n = v.isNull(kProduto) ? naturezaReceita.end() : naturezaReceita.find(v.integer(kProduto));
        const std::string natureza = n == naturezaReceita.end() ? std::string() : n->second;
        const std::string conta = contaDoItem(cfop);
        NaoTributada(isentasPis, cstPis, natureza, conta, valor - desconto);
        NaoTributada(isentasCofins, cstCofins, natureza, conta, valor - desconto);
      }
    } else {
      const std::string natureza = NaturezaCredito(cfop);
      Credita(creditoPis, cumulativo, cstPis, natureza, basePis, aliqPis);
      Credita(creditoCofins, cumulativo, cstCofins, natureza, baseCofins, aliqCofins);
    }
    if (nfceAtual) {
      auto& t = c175[{std::string(cfop), cstPis, aliqPis, cstCofins, aliqCofins}];
      t[0] += valor, t[1] += desconto, t[2] += basePis, t[3] += Centavos(v.text(kPis)), t[4] += baseCofins,
          t[5] += Centavos(v.text(kCofins));
      return;
    }
    blocoC.Guarda({"C170", std::string(v.text(kItem)), std::string(v.text(kCodigoProduto)), "",
                   Num(v.text(kQuantidade), 5), Texto(v.text(kUnidade)), Num(v.text(kValor), 2),
                   Num(v.text(kDescontoItem), 2), "0", std::string(v.text(kCst)), std::string(cfop), "",
                   Num(v.text(kBcIcms), 2), Num(v.text(kAliquotaIcms), 2), Num(v.text(kIcms), 2),
                   Num(v.text(kBcSt), 2), "0", Num(v.text(kSt), 2), "", "", "", "0", Num(v.text(kAliquotaIpi), 2),
                   Num(v.text(kIpi), 2), cstPis, Valor(basePis), Aliquota(aliqPis), "", "", Num(v.text(kPis), 2),
                   cstCofins, Valor(baseCofins), Aliquota(aliqCofins), "", "", Num(v.text(kCofins), 2),
                   contaDoItem(cfop)});
  });
  if (nfceAtual) fechaNfce();

  // ---- what else the file names: the service notes, the CT-e taken, the people, items and units ----
  const BlocoA blocoA = LeServicos(s, e, ini, fim, amb, cumulativo, participantes, pis, cofins, creditoPis,
                                   creditoCofins, isentasPis, isentasCofins, escritos);
  std::vector<ConhecimentoTomado> tomados =
      LeConhecimentosTomados(s, e, ini, fim, cumulativo, participantes, creditoPis, creditoCofins);
  const std::vector<Linha> linhas0200 = Linhas0200(s, produtos, unidades, false);
  const std::vector<Linha> linhas0150 = Linhas0150(s, participantes, true);
  // The company, its accountant, the people and the keys the file names, before any line is made. A
  // key that failed as the stream passed is named as the check names it: the first in the documents'
  // order, read again.
  verificacao::Estabelecimento(s, est.cnpj, est.ie, est.uf, est.codMun, "0000");
  verificacao::Contador(s, contador[2], contador[4], contador[13]);
  verificacao::Participantes(s, participantes, "0150");
  const std::map<std::string, std::string> chavesEscritas =
      chaveFalhou ? verificacao::ChavesEmOrdem(s, periodo, tiposComChave, ondeVaiAChave, est.cnpj, est.codMun)
                  : chaves.Escritas();
  // The notes' items are booked to their CFOP's account; 0500 describes those and the service notes'.
  std::set<std::string> contas = blocoA.contas;
  for (const std::string& cfop : cfopsDosItens)
    if (std::string c = contaDoItem(cfop); !c.empty()) contas.insert(c);
  for (const std::string& cfop : cfopsDosConhecimentos)
    if (std::string c = contaDoItem(cfop); !c.empty()) contas.insert(c);
  for (auto& ct : tomados) {
    ct.d100.back() = contaDoItem(ct.cfop);
    for (std::size_t k = 0; k < ct.cfops.size(); ++k)
      ct.pis[k].back() = ct.cofins[k].back() = contaDoItem(ct.cfops[k]);
    if (!ct.d100.back().empty()) contas.insert(ct.d100.back());
    for (const auto& l : ct.pis)
      if (!l.back().empty()) contas.insert(l.back());
  }
  std::map<std::string, std::string> descricaoUnidade;
  if (!unidades.empty()) {
    std::string lista;
    for (const auto& u : unidades) lista += (lista.empty() ? "" : ", ") + sqlLiteral(u);
    s.query("SELECT uni_ds_unidade, max(coalesce(uni_ds_descricao, '')) FROM auxiliares.unidade_medida WHERE "
            "uni_ds_unidade IN (" + lista + ") GROUP BY uni_ds_unidade",
            [&](const RowView& v) { descricaoUnidade[std::string(v.text(0))] = Texto(v.text(1)); });
  }

  // ---- block 0 ----
  efd::TEscritorEfd w(efd::TipoEfd::Contribuicoes, [&](std::string_view l) { out += l; },
                      &qv::text::leiaute::EfdContribuicoes());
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
  for (const auto& [codigo, l] : blocoA.servicos) w.Registro(l);
  for (const auto& l : Linhas0500(s, e, contas, true)) w.Registro(l);
  w.FechaBloco();

  // ---- block A: the service notes ----
  if (!blocoA.linhas.empty()) {
    w.Bloco('A', true);
    w.Registro({"A010", est.cnpj});
    for (const auto& l : blocoA.linhas) w.Registro(l);
    w.FechaBloco();
  }

  // ---- block C: the notes item by item, the NFC-e by CFOP and tax situation ----
  bool abertoC = false;
  // The establishment's C010 opens the block: its documents are written one by one (IND_ESCRI 2).
  const auto abreC = [&] {
    if (abertoC) return;
    w.Bloco('C', true);
    w.Registro({"C010", est.cnpj, "2"});
    abertoC = true;
  };
  if (!blocoC.Vazio()) {
    abreC();
    blocoC.Escreve(w);
  }

  // The CF-e SAT per equipment and day, as the Guia Prático keeps them (C800 and C810 are not open to the
  // PVA's bookkeeping): C860 with the day's first and last number, cancelled ones among them, and under it
  // the items' PIS and COFINS of the CF-e in force summed by CFOP, situations and rates in C870 (taxed by
  // a rate) or C880 (by quantity); each CF-e's items still sum to its total.
  struct LinhaCfe {
    std::int64_t item = 0, basePis = 0, pis = 0, baseCofins = 0, cofins = 0;
    std::int64_t quantPis = 0, quantCofins = 0;  // thousandths of a unit: the bases of an item taxed by quantity
  };
  // (CFOP, CST PIS, rate or amount per unit, CST COFINS, rate or amount per unit, by quantity)
  using ChaveCfe = std::tuple<std::string, std::string, std::string, std::string, std::string, bool>;
  struct Cupom {
    std::string chave, situacao, numero, sat, data;
    std::int64_t total = 0;
    std::map<ChaveCfe, LinhaCfe> linhas;
  };
  struct DiaSat {
    std::int64_t primeiro = std::numeric_limits<std::int64_t>::max(), ultimo = 0;
    std::map<ChaveCfe, LinhaCfe> linhas;
  };
  std::map<std::pair<std::string, std::string>, DiaSat> dias;  // (NR_SAT, day)
  std::optional<Cupom> cupom;
  const auto escreveCupom = [&] {
    if (!cupom) return;
    const Cupom& c = *cupom;
    DiaSat& dia = dias[{c.sat, c.data}];
    const auto numero = qv::text::InteiroCampo<std::int64_t>(c.numero, "número do cupom");
    dia.primeiro = std::min(dia.primeiro, numero);
    dia.ultimo = std::max(dia.ultimo, numero);
    if (c.situacao == "A") {
      verificacao::Totais totais;
      totais.Abre("CFE", "59", c.sat, c.numero, c.data, "C870, campo VL_ITEM", c.total);
      for (const auto& [k, l] : c.linhas) {
        totais.Soma(l.item);
        LinhaCfe& d = dia.linhas[k];
        d.item += l.item, d.basePis += l.basePis, d.pis += l.pis, d.baseCofins += l.baseCofins, d.cofins += l.cofins;
        d.quantPis += l.quantPis, d.quantCofins += l.quantCofins;
      }
      totais.Fecha();
    }
    cupom.reset();
  };
  s.query("SELECT cfe, situacao, numero, nr_sat, chave, data_emissao, vl_cfe, vl_merc, vl_desc, vl_outro, vl_icms, "
          "vl_pis, vl_cofins, vl_pis_st, vl_cofins_st, cfop, valor, cst_pis, bc_pis, aliquota_pis, quant_bc_pis, "
          "aliquota_pis_quant, pis, cst_cofins, bc_cofins, aliquota_cofins, quant_bc_cofins, aliquota_cofins_quant, "
          "cofins FROM escrituracao.cfe_itens_tributos(" + e + ", " + ini + ", " + fim +
              ") ORDER BY nr_sat, data_emissao, numero, cfe, item",
          [&](const RowView& v) {
            if (!cupom || cupom->chave != v.text(0)) {
              escreveCupom();
              cupom = Cupom{std::string(v.text(0)), std::string(v.text(1)), std::string(v.text(2)), std::string(v.text(3)),
                            std::string(v.text(5)), Centavos(v.text(6)), {}};
            }
            if (cupom->situacao != "A" || v.text(15).empty()) return;
            const std::string cstPis = Cst(v.text(17), true), cstCofins = Cst(v.text(23), true);
            const bool porQuantidade = !v.isNull(20) || !v.isNull(26);
            const std::int64_t valor = Centavos(v.text(16)), basePis = Centavos(v.text(18)),
                               baseCofins = Centavos(v.text(24));
            const std::int64_t aliqPis = Escala(v.text(19), 4), aliqCofins = Escala(v.text(25), 4);
            const ChaveCfe chave{std::string(v.text(15)), cstPis,
                                 porQuantidade ? Num(v.text(21), 4) : Aliquota(aliqPis), cstCofins,
                                 porQuantidade ? Num(v.text(27), 4) : Aliquota(aliqCofins), porQuantidade};
            LinhaCfe& l = cupom->linhas[chave];
            l.item += valor;
            l.basePis += basePis, l.baseCofins += baseCofins;
            l.pis += Centavos(v.text(22)), l.cofins += Centavos(v.text(28));
            l.quantPis += Escala(v.text(20), 3), l.quantCofins += Escala(v.text(26), 3);
            // The revenue and its contributions join the month's assessment as the notes' do.
            Soma(pis, cumulativo, cstPis, valor, basePis, aliqPis);
            Soma(cofins, cumulativo, cstCofins, valor, baseCofins, aliqCofins);
            const std::string conta = contaDoItem(v.text(15));
            NaoTributada(isentasPis, cstPis, "", conta, valor);
            NaoTributada(isentasCofins, cstCofins, "", conta, valor);
          });
  escreveCupom();
  for (const auto& [chave, dia] : dias) {
    abreC();
    w.Registro({"C860", "59", chave.first, efd::DataIso(chave.second), std::to_string(dia.primeiro),
                std::to_string(dia.ultimo)});
    for (const auto& [k, l] : dia.linhas) {
      const auto& [cfop, cstPis, aliqPis, cstCofins, aliqCofins, porQuantidade] = k;
      const std::string conta = contaDoItem(cfop);
      if (porQuantidade)
        w.Registro({"C880", "", cfop, Valor(l.item), "", cstPis, Escalado(l.quantPis, 3), aliqPis, Valor(l.pis),
                    cstCofins, Escalado(l.quantCofins, 3), aliqCofins, Valor(l.cofins), conta});
      else
        w.Registro({"C870", "", cfop, Valor(l.item), "", cstPis, Valor(l.basePis), aliqPis, Valor(l.pis), cstCofins,
                    Valor(l.baseCofins), aliqCofins, Valor(l.cofins), conta});
    }
  }
  if (abertoC) w.FechaBloco();

  // ---- block D: the CT-e the company took, then those it issued (CT-e and CT-e OS) ----
  bool abertoD = false;
  const auto abreD = [&] {
    if (abertoD) return;
    w.Bloco('D', true);
    w.Registro({"D010", est.cnpj});
    abertoD = true;
  };
  for (const auto& ct : tomados) {
    abreD();
    w.Registro(ct.d100);
    for (const auto& l : ct.pis) w.Registro(l);
    for (const auto& l : ct.cofins) w.Registro(l);
  }
  if (!blocoD.Vazio()) {
    abreD();
    blocoD.Escreve(w);
  }
  if (abertoD) w.FechaBloco();

  // ---- block M: the contributions of the month ----
  w.Bloco('M', true);
  Apuracao(w, "M2", pis, creditoPis, 16500, cumulativo, "691201", "810902");
  Receitas(w, "M4", isentasPis);
  Apuracao(w, "M6", cofins, creditoCofins, 76000, cumulativo, "585601", "217201");
  Receitas(w, "M8", isentasCofins);
  w.FechaBloco();
  w.Encerra();
  verificacao::Escritas(chavesEscritas, out);
  if (!escritos.Escritos(out)) escritos.NomeiaOPrimeiro(s, verificacao::ConsultaDosDocumentos(s, r, false));
}

}  // namespace qvserver
