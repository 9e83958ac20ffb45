#include "server/taxfiles/SpedFiscalGenerator.h"

#include "platform/data/DateTime.h"
#include "platform/data/Decimal.h"
#include "platform/text/Efd.h"
#include "platform/text/Texto.h"
#include "server/Database.h"
#include "server/LoginResource.h"
#include "server/taxfiles/EfdCampos.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace qvserver {

std::string SpedFiscalVersao(int ano, int mes) {
  (void)mes;
  // From 2013 on the guide's table gives one layout a calendar year: 007 for 2013, 018 for 2024.
  if (ano < 2013) return {};
  char b[8];
  std::snprintf(b, sizeof b, "%03d", ano - 2006);
  return b;
}

namespace spedfiscaldetail {

namespace efd = qv::text::efd;
using Linha = std::vector<std::string>;

// A number of the database (numeric's text) in cents, half away from zero; a null is 0.
std::int64_t Centavos(std::string_view numero) {
  const auto d = qv::data::Decimal::Parse(numero);
  if (!d) return 0;
  const qv::data::Decimal r = d->Arredonda(2);
  std::int64_t v = 0;
  for (char c : r.Digitos()) v = v * 10 + (c - '0');
  return r.Negativo() ? -v : v;
}

std::string Valor(std::int64_t centavos) {
  const bool negativo = centavos < 0;
  const std::int64_t a = negativo ? -centavos : centavos;
  char b[40];
  std::snprintf(b, sizeof b, "%s%lld.%02lld", negativo ? "-" : "", static_cast<long long>(a / 100),
                static_cast<long long>(a % 100));
  return efd::Decimal(b, 2);
}

// A numeric column with up to `casas` decimals; a null is 0.
std::string Num(std::string_view numero, int casas = 2) { return efd::Decimal(numero.empty() ? "0" : numero, casas); }

// The final states of the documents as the guide's COD_SIT: regular, cancelled, denied, voided.
std::string CodSit(std::string_view letra) {
  switch (letra.empty() ? 'A' : letra[0]) {
    case 'C': return "02";
    case 'D': return "04";
    case 'I': return "05";
    default: return "00";
  }
}

// Texts of the company's registers as the file may hold them: characters both code pages share
// (anything else loses its accent, or becomes a blank), no "|", no line breaks, blanks trimmed.
std::string Texto(std::string_view t) {
  std::string limpo;
  for (std::size_t i = 0; i < t.size();) {
    const auto c = static_cast<unsigned char>(t[i]);
    std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    const std::string_view ch = t.substr(i, std::min(n, t.size() - i));
    i += ch.size();
    if (efd::CampoValido(ch)) {
      limpo += ch;
    } else {
      const std::string sem = qv::text::RetirarAcentos(ch, true);
      limpo += efd::CampoValido(sem) && !sem.empty() ? sem : std::string(" ");
    }
  }
  return std::string(qv::text::Apara(limpo));
}

bool Marcado(const nlohmann::json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() == 1;
  if (v.is_string()) return qv::text::Apara(v.get<std::string>()) == "1";
  return false;
}

struct Opcoes {
  bool rB = false, rK = false, r1400 = false, r1600 = false, r1700 = false, apuracao = false;
  std::string perfil = "A", indativ = "1";
  std::string codReceita;  // E116's COD_REC: the state's revenue code for the month's ICMS
  int diaVencimento = 10;  // E116's DT_VCTO: this day of the month after the period
};

Opcoes LeOpcoes(std::string_view texto) {
  Opcoes o;
  const auto j = nlohmann::json::parse(texto, nullptr, false);
  if (!j.is_object()) return o;
  for (const auto& [chave, v] : j.items()) {
    const std::string k = qv::text::Minusculas(chave);
    if (k == "rb") o.rB = Marcado(v);
    else if (k == "rk") o.rK = Marcado(v);
    else if (k == "r1400") o.r1400 = Marcado(v);
    else if (k == "r1600") o.r1600 = Marcado(v);
    else if (k == "r1700") o.r1700 = Marcado(v);
    else if (k == "apuracao") o.apuracao = Marcado(v);
    else if (k == "perfil" && v.is_string() && !v.get<std::string>().empty()) o.perfil = v.get<std::string>();
    else if (k == "codreceita" && v.is_string()) o.codReceita = v.get<std::string>();
    else if (k == "diavencimento" && v.is_number_integer() && v.get<int>() >= 1 && v.get<int>() <= 28)
      o.diaVencimento = v.get<int>();
    else if (k == "indativ") o.indativ = v.is_string() ? v.get<std::string>() : v.is_number() ? v.dump() : o.indativ;
  }
  return o;
}

std::string Lista(const std::set<std::int64_t>& ids) {
  std::string s;
  for (auto id : ids) s += (s.empty() ? "" : ",") + std::to_string(id);
  return "'{" + s + "}'::bigint[]";
}

// The items' 0200 lines in their codes' order; the units they are sold in join `unidades`.
std::vector<std::vector<std::string>> Linhas0200(Snapshot& s, const std::set<std::int64_t>& produtos,
                                                std::set<std::string>& unidades, bool comCest) {
  std::vector<std::vector<std::string>> linhas;
  if (produtos.empty()) return linhas;
  s.query("SELECT coalesce(p.pro_cd_codigo_externo::text, p.pro_cd_produto::text), coalesce(p.pro_ds_nome, ''), "
            "coalesce(p.pro_ds_codigobarras, ''), coalesce(u.uni_ds_unidade, ''), coalesce(p.pro_cd_tipo, 0), "
            "regexp_replace(coalesce(n.ncm_ds_ncm, ''), '\\D', '', 'g'), coalesce(p.pro_vl_aliquotaicms, 0), "
            "regexp_replace(coalesce(c.ces_ds_cest, ''), '\\D', '', 'g') FROM public.produto p "
            "LEFT JOIN auxiliares.unidade_medida u ON u.uni_cd_unidade = p.pro_cd_unidademedidasaida "
            "LEFT JOIN auxiliares.ncm n ON n.ncm_cd_ncm = p.pro_cd_ncm LEFT JOIN auxiliares.cest c ON c.ces_cd_cest = "
            "p.pro_cd_cest WHERE p.pro_cd_produto = ANY(" + Lista(produtos) + ") ORDER BY 1",
            [&](const RowView& v) {
              const std::string ncm = std::string(v.text(5));
              const std::string unidade = Texto(v.text(3));
              if (!unidade.empty()) unidades.insert(unidade);
              linhas.push_back({"0200", std::string(v.text(0)), Texto(v.text(1)), std::string(v.text(2)), "", unidade,
                                    v.integer(4) == 8 ? "08" : "00", ncm, "", ncm.size() >= 2 ? ncm.substr(0, 2) : "",
                                    "", Num(v.text(6))});
              if (comCest) linhas.back().push_back(std::string(v.text(7)));
            });
  return linhas;
}

void ProdutosDosDocumentos(Snapshot& s, const std::string& periodo, const std::string& tipos,
                           const std::string& documentos, std::set<std::int64_t>& produtos,
                           std::set<std::string>& unidades) {
  std::set<std::pair<std::string, std::int64_t>> escolhidos;
  s.query("SELECT tipo, documento FROM escrituracao.documentos(" + periodo + ") WHERE " + documentos,
          [&](const RowView& v) { escolhidos.emplace(std::string(v.text(0)), v.integer(1)); });
  if (escolhidos.empty()) return;
  std::pair<std::string, std::int64_t> chave;
  s.query("SELECT tipo, documento, produto, unidade FROM escrituracao.itens(" + periodo +
              ") WHERE produto IS NOT NULL AND tipo IN " + tipos,
          [&](const RowView& v) {
            chave.first.assign(v.text(0));
            chave.second = v.integer(1);
            if (!escolhidos.count(chave)) return;
            produtos.insert(v.integer(2));
            if (!v.text(3).empty()) unidades.emplace(v.text(3));
          });
}

// The participants' 0150 lines in their keys' order.
std::vector<std::vector<std::string>> Linhas0150(Snapshot& s, const std::set<std::int64_t>& participantes,
                                                bool cincoDigitos) {
  std::vector<std::vector<std::string>> linhas;
  if (participantes.empty()) return linhas;
  s.query("SELECT p.pes_cd_pessoa, coalesce(p.pes_ds_nome, ''), "
            "upper(regexp_replace(coalesce(j.pju_ds_cnpj, ''), '[^0-9A-Za-z]', '', 'g')), "
            "regexp_replace(coalesce(f.pfi_ds_cpf, ''), '\\D', '', 'g'), "
            "upper(regexp_replace(coalesce(j.pju_ds_inscricaoestadual, f.pfi_ds_ie, ''), '[^0-9A-Za-z]', '', 'g')), "
            "coalesce(a.codmunicipio::text, ''), coalesce(j.pju_ds_suframa, ''), coalesce(a.logradouro, ''), "
            "coalesce(a.numero::text, ''), coalesce(a.complementoendereco, ''), coalesce(a.bairro, ''), "
            "coalesce(a.codpais::text, '') FROM public.pessoa p "
            "LEFT JOIN public.pessoa_juridica j ON j.pju_cd_pessoa = p.pes_cd_pessoa "
            "LEFT JOIN public.pessoa_fisica f ON f.pfi_cd_pessoa = p.pes_cd_pessoa "
            "LEFT JOIN public.pessoaenderecoprincipal a ON a.codigopessoa = p.pes_cd_pessoa "
            "WHERE p.pes_cd_pessoa = ANY(" + Lista(participantes) + ") ORDER BY p.pes_cd_pessoa",
            [&](const RowView& v) {
              const std::string pais = v.text(11).empty() || v.text(11) == "1058" ? "1058" : std::string(v.text(11));
              const bool brasil = pais == "1058";
              const std::string cnpj = brasil ? std::string(v.text(2)) : "";
              linhas.push_back({"0150", std::string(v.text(0)), Texto(v.text(1)), cincoDigitos ? std::string(5 - std::min<std::size_t>(pais.size(), 5), '0') + pais : pais, cnpj,
                                    brasil && cnpj.empty() ? std::string(v.text(3)) : "", brasil ? std::string(v.text(4)) : "",
                                    brasil ? std::string(v.text(5)) : "", Texto(v.text(6)), Texto(v.text(7)),
                                    Texto(v.text(8)), Texto(v.text(9)), Texto(v.text(10))});
            });
  return linhas;
}

// The CFOP's first digit: entries 1–3, outputs 5–7.
bool Saida(std::string_view cfop) { return !cfop.empty() && cfop[0] >= '5' && cfop[0] <= '7'; }
bool Entrada(std::string_view cfop) { return !cfop.empty() && cfop[0] >= '1' && cfop[0] <= '3'; }
// Entries whose ICMS is not credited in the month's totals: fixed assets, credited through the CIAP
// in 48 parcels, and the transfer of a balance between establishments.
bool CreditoForaDoTotal(std::string_view cfop) {
  return cfop == "1551" || cfop == "2551" || cfop == "3551" || cfop == "1605";
}
// Outputs that the CIAP credit counts as taxed: the ICMS CSTs that tax the operation, and exports.
bool TributadaOuExportacao(std::string_view cst, std::string_view cfop) {
  if (!cfop.empty() && cfop[0] == '7') return true;
  const std::string_view t = cst.size() >= 2 ? cst.substr(cst.size() - 2) : cst;
  return cst.size() == 3 && (t == "00" || t == "10" || t == "20" || t == "70");
}

// Where an adjustment of a document's item (a 10-character code of Tabela 5.3) sums in E110: its third
// character is the reflex on the assessment (0–2 credit, 3–5 debit), its fourth the kind of assessment,
// of which 0 and 3–8 are the own operations' ICMS; ST and DIFAL (1, 2), deductions, special debits and
// the merely informative codes do not enter these two fields.
enum class ReflexoAjuste { Nenhum, Debito, Credito };
ReflexoAjuste ReflexoDoAjuste(std::string_view codigo) {
  if (codigo.size() < 4) return ReflexoAjuste::Nenhum;
  const char tipo = codigo[3];
  if (tipo != '0' && (tipo < '3' || tipo > '8')) return ReflexoAjuste::Nenhum;
  if (codigo[2] >= '0' && codigo[2] <= '2') return ReflexoAjuste::Credito;
  if (codigo[2] >= '3' && codigo[2] <= '5') return ReflexoAjuste::Debito;
  return ReflexoAjuste::Nenhum;
}

// The sums of E110 and of the CIAP's share of taxed outputs, gathered as the analytic lines go out.
struct Apuracao {
  std::int64_t debitos = 0, creditos = 0;
  std::int64_t saidas = 0, saidasTributadas = 0;
  std::int64_t ipiDebitos = 0, ipiCreditos = 0;
  std::int64_t ajDocDebitos = 0, ajDocCreditos = 0;  // the documents' adjustments (C197)
  std::map<std::pair<std::string, std::string>, std::pair<std::int64_t, std::int64_t>> ipiPorCfop;  // (cfop, cst)
};

}  // namespace spedfiscaldetail

using namespace spedfiscaldetail;

void SpedFiscalGenerator::generate(const TaxFileRequest& r, Snapshot& s, std::string& out) {
  const std::string versao = SpedFiscalVersao(r.ano, r.mes);
  if (versao.empty())
    throw GenerationRefused("O SPED Fiscal só é gerado para períodos a partir de janeiro de 2013.");
  const std::string e = std::to_string(r.empresa), ini = "'" + r.primeiroDia() + "'::date",
                    fim = "'" + r.ultimoDia() + "'::date", amb = std::to_string(r.ambiente);
  const std::string periodo = e + ", " + ini + ", " + fim + ", " + amb;
  const std::string periodoSemAmbiente = e + ", " + ini + ", " + fim;
  const std::string dtIni = efd::DataIso(r.primeiroDia()), dtFim = efd::DataIso(r.ultimoDia());

  // ---- the establishment, its options and its accountant ----
  struct {
    std::string cnpj, ie, im, nome, fantasia, codMun, uf, logradouro, numero, complemento, bairro, cep, fone, email;
  } est;
  bool achou = false;
  s.query("SELECT cnpj, ie, im, nome, fantasia, coalesce(cod_mun::text, ''), uf, logradouro, numero, complemento, "
          "bairro, cep, fone, email FROM escrituracao.estabelecimento(" + e + ")",
          [&](const RowView& v) {
            achou = true;
            est = {std::string(v.text(0)), std::string(v.text(1)), std::string(v.text(2)), std::string(v.text(3)),
                   std::string(v.text(4)), std::string(v.text(5)), std::string(v.text(6)), std::string(v.text(7)),
                   std::string(v.text(8)), std::string(v.text(9)), std::string(v.text(10)), std::string(v.text(11)),
                   std::string(v.text(12)), std::string(v.text(13))};
          });
  if (!achou) throw GenerationRefused("A empresa da requisição não foi encontrada.");
  if (est.cnpj.empty()) throw GenerationRefused("O SPED Fiscal precisa do CNPJ da empresa: o cadastro da empresa não o tem.");
  if (est.uf.empty() || est.codMun.empty())
    throw GenerationRefused("O SPED Fiscal precisa do município da empresa: o cadastro da empresa não o tem.");

  Opcoes op;
  s.query("SELECT coalesce(emc_tx_spedfiscal, '') FROM public.empresa_configuracao WHERE emc_cd_empresa = " + e +
              " ORDER BY emc_cd_emc LIMIT 1",
          [&](const RowView& v) { op = LeOpcoes(v.text(0)); });
  const bool blocoB = op.rB && est.uf == "DF";
  const bool registro1601 = r.ano >= 2022;

  Linha contador;
  s.query("SELECT nome, cpf, crc, cnpj, cep, logradouro, numero, complemento, bairro, fone, fax, email, "
          "coalesce(cod_mun::text, '') FROM escrituracao.contador(" + e + ")",
          [&](const RowView& v) {
            contador = {"0100"};
            for (int i = 0; i < 13; ++i) contador.push_back(Texto(v.text(i)));
          });
  if (contador.empty())
    throw GenerationRefused("O SPED Fiscal precisa do contador da empresa (registro 0100): cadastre-o na empresa.");

  // ---- what the file names: participants, items and units, gathered before block 0 ----
  const std::string modelosC = "('01', '1B', '04', '55', '65')";
  std::set<std::int64_t> participantes, produtos;
  std::set<std::string> unidades;
  s.query("SELECT DISTINCT participante FROM escrituracao.documentos(" + periodo +
              ") WHERE situacao = 'A' AND participante IS NOT NULL AND ((tipo IN ('NFE', 'ENTRADA') AND modelo IN " +
              modelosC + " AND modelo <> '65') OR tipo IN ('CTE', 'CTEOS'))",
          [&](const RowView& v) { participantes.insert(v.integer(0)); });
  ProdutosDosDocumentos(s, periodo, op.r1400 ? "('ENTRADA', 'NFE', 'NFCE')" : "('ENTRADA')",
                        "situacao = 'A' AND ((tipo = 'ENTRADA' AND modelo IN " + modelosC + ")" +
                            (op.r1400 ? std::string(" OR (tipo IN ('NFE', 'NFCE') AND saida)") : std::string()) + ")",
                        produtos, unidades);
  struct ItemInventario {
    std::int64_t produto;
    std::string codigo, unidade, quantidade, custo, valor, data;
  };
  std::vector<ItemInventario> inventario, estoqueK;
  const auto leInventario = [&](const std::string& sql, std::vector<ItemInventario>& destino) {
    s.query(sql, [&](const RowView& v) {
      destino.push_back({v.integer(0), std::string(v.text(1)), std::string(v.text(2)), std::string(v.text(3)),
                         std::string(v.text(4)), std::string(v.text(5)), std::string(v.text(6))});
      produtos.insert(v.integer(0));
      if (!v.text(2).empty()) unidades.insert(std::string(v.text(2)));
    });
  };
  const std::string colunasInventario = "SELECT produto, codigo_produto, unidade, quantidade, custo, valor, data FROM ";
  if (r.fechamento > 0) {
    leInventario(colunasInventario + "escrituracao.inventario(" + e + ", " + std::to_string(r.fechamento) +
                     ") ORDER BY codigo_produto, produto",
                 inventario);
    if (inventario.empty())
      throw GenerationRefused("O bloco H precisa do fechamento de inventário " + std::to_string(r.fechamento) +
                              ", que não foi encontrado ou não tem produtos com quantidade.");
  }
  if (op.rK)
    leInventario(colunasInventario + "escrituracao.inventario(" + e + ", (SELECT max(esi_cd_estoque_inventario) FROM "
                     "public.estoque_inventario WHERE esi_cd_empresa = " + e + " AND esi_dt_data::date = " + fim +
                     ")) ORDER BY codigo_produto, produto",
                 estoqueK);

  struct Bem {
    std::string ciap, codigo, dataMov, produto, descricao, funcao, codCcus, nomeCcus, conta, codAjuste, descAjuste,
        movimento;
    std::int64_t icms, icmsSt, icmsFrete;
    int parcela;
  };
  std::vector<Bem> bens;
  s.query("SELECT ciap, codigo, data_mov, codigo_produto, descricao, funcao, cod_ccus, nome_ccus, conta, codigo_ajuste, "
          "desc_ajuste, movimento, icms, icms_st, icms_frete, parcela FROM escrituracao.ciap(" + periodoSemAmbiente +
              ") ORDER BY codigo, ciap",
          [&](const RowView& v) {
            bens.push_back({std::string(v.text(0)), std::string(v.text(1)), std::string(v.text(2)), std::string(v.text(3)),
                            std::string(v.text(4)), std::string(v.text(5)), std::string(v.text(6)), std::string(v.text(7)),
                            std::string(v.text(8)), std::string(v.text(9)), std::string(v.text(10)),
                            std::string(v.text(11)), Centavos(v.text(12)), Centavos(v.text(13)), Centavos(v.text(14)),
                            static_cast<int>(v.integer(15))});
          });
  struct ItemBem {
    std::string ciap, modelo, serie, numero, chave, data, item, codigo, quantidade, unidade;
    std::int64_t participante;
    std::int64_t icms, icmsSt, icmsFrete;
  };
  std::vector<ItemBem> itensBens;
  if (!bens.empty())
    s.query("SELECT ciap, coalesce(participante, 0), modelo, serie, numero, chave, data_doc, item, produto, codigo_produto, "
            "quantidade, unidade, icms, icms_st, icms_frete FROM escrituracao.ciap_itens(" + periodoSemAmbiente +
                ") ORDER BY ciap, participante, modelo, serie, numero, item",
            [&](const RowView& v) {
              itensBens.push_back({std::string(v.text(0)), std::string(v.text(2)), std::string(v.text(3)),
                                   std::string(v.text(4)), std::string(v.text(5)), std::string(v.text(6)),
                                   std::string(v.text(7)), std::string(v.text(9)), std::string(v.text(10)),
                                   std::string(v.text(11)), v.integer(1), Centavos(v.text(12)), Centavos(v.text(13)),
                                   Centavos(v.text(14))});
              if (v.integer(1) > 0) participantes.insert(v.integer(1));
              if (!v.isNull(8)) produtos.insert(v.integer(8));
              if (!v.text(11).empty()) unidades.insert(std::string(v.text(11)));
            });
  struct Cartao {
    std::int64_t participante;
    std::int64_t credito, debito;
  };
  std::vector<Cartao> cartoes;
  if (op.r1600)
    s.query("SELECT participante, credito, debito FROM escrituracao.cartoes(" + periodoSemAmbiente + ") ORDER BY participante",
            [&](const RowView& v) {
              cartoes.push_back({v.integer(0), Centavos(v.text(1)), Centavos(v.text(2))});
              participantes.insert(v.integer(0));
            });

  // The items' own registers, with the units they are counted in.
  const std::vector<Linha> linhas0200 = Linhas0200(s, produtos, unidades, true);
  const std::vector<Linha> linhas0150 = Linhas0150(s, participantes, false);

  // The natures of operation the inbound notes give: a note typed here names its nature by the CFOP of its
  // header, whose description is the nature's text; its items point at it by that code.
  std::map<std::string, std::string> naturezas;
  s.query("SELECT d.cfop, min(c.cfo_ds_descricao) FROM escrituracao.documentos(" + periodo + ") d "
          "JOIN auxiliares.cfop c ON replace(c.cfo_ds_cfop, '.', '') = d.cfop AND coalesce(c.cfo_ds_descricao, '') <> '' "
          "WHERE d.tipo = 'ENTRADA' AND d.situacao = 'A' AND d.cfop <> '' AND d.modelo IN " + modelosC +
              " AND EXISTS (SELECT 1 FROM public.notaentrada_item i WHERE i.nei_cd_nota_entrada = d.documento)"
              " GROUP BY d.cfop ORDER BY d.cfop",
          [&](const RowView& v) { naturezas[std::string(v.text(0))] = Texto(v.text(1)); });

  // The adjustments the inbound items carry, each under its note, and the observation (0460) each code
  // is told by: one per code used, numbered in the code's order.
  struct AjusteItem {
    std::string codigo, item;
    std::int64_t bc, icms, outros;
    std::string aliquota;
  };
  std::map<std::int64_t, std::vector<AjusteItem>> ajustesNota;
  std::map<std::string, std::string> observacoes;  // code -> description, then code -> COD_OBS
  std::map<std::string, std::string> descricaoAjuste;
  s.query("SELECT d.documento, trim(a.aad_ds_codigo), coalesce(a.aad_ds_descricao, ''), i.codigo_produto, "
          "coalesce(n.nei_vl_bcicms_ajuste, 0), coalesce(n.nei_pc_icms_ajuste, 0), coalesce(n.nei_vl_icms_ajuste, 0), "
          "coalesce(n.nei_vl_outros_ajuste, 0) FROM escrituracao.documentos(" + periodo + ") d "
          "JOIN escrituracao.itens(" + periodo + ") i ON i.tipo = d.tipo AND i.documento = d.documento "
          "JOIN public.notaentrada_item n ON n.nei_cd_nota_entrada = d.documento AND n.nei_cd_controleitem = i.item "
          "JOIN auxiliares.ajuste_apuracao_diferencial a ON a.aad_cd_aad = n.nei_cd_ajusteapuracao "
          "WHERE d.tipo = 'ENTRADA' AND d.situacao = 'A' AND d.modelo IN " + modelosC +
              " AND trim(coalesce(a.aad_ds_codigo, '')) <> '' ORDER BY d.documento, i.item",
          [&](const RowView& v) {
            const std::string codigo(v.text(1));
            ajustesNota[v.integer(0)].push_back({codigo, std::string(v.text(3)), Centavos(v.text(4)),
                                                 Centavos(v.text(6)), Centavos(v.text(7)), std::string(v.text(5))});
            descricaoAjuste[codigo] = Texto(v.text(2));
          });
  {
    int n = 0;
    for (const auto& [codigo, descricao] : descricaoAjuste) observacoes[codigo] = std::to_string(++n);
  }

  std::map<std::string, std::string> descricaoUnidade;
  if (!unidades.empty()) {
    std::string lista;
    for (const auto& u : unidades) lista += (lista.empty() ? "" : ", ") + sqlLiteral(u);
    s.query("SELECT uni_ds_unidade, max(coalesce(uni_ds_descricao, '')) FROM auxiliares.unidade_medida WHERE "
            "uni_ds_unidade IN (" + lista + ") GROUP BY uni_ds_unidade",
            [&](const RowView& v) { descricaoUnidade[std::string(v.text(0))] = Texto(v.text(1)); });
  }

  // The accounts and cost centres the CIAP goods name.
  std::set<std::string> contas, centros;
  for (const Bem& b : bens) {
    if (!b.conta.empty()) contas.insert(b.conta);
    if (!b.codCcus.empty()) centros.insert(b.codCcus);
  }
  std::vector<Linha> linhas0500;
  for (const std::string& conta : contas)
    s.query("SELECT coalesce(pcc_dt_alteracao, pcc_dt_inclusao)::date, coalesce(pcc_ds_natureza_operacao, ''), "
            "coalesce(pcc_fl_ind_tipo, ''), coalesce(pcc_cd_nivel, 0), pcc_ds_codigo_plano, coalesce(pcc_ds_plano_conta, '') "
            "FROM public.plano_contas_contabil WHERE pcc_cd_empresa = " + e + " AND pcc_ds_codigo_plano = " +
                sqlLiteral(conta) + " ORDER BY pcc_cd_pcc LIMIT 1",
            [&](const RowView& v) {
              linhas0500.push_back({"0500", efd::DataIso(v.text(0)), std::string(v.text(1)), std::string(v.text(2)),
                                    std::string(v.text(3)), std::string(v.text(4)), Texto(v.text(5))});
            });

  // ---- block 0 ----
  efd::TEscritorEfd w(efd::TipoEfd::IcmsIpi, [&](std::string_view l) { out += l; });
  w.Registro({"0000", versao, r.finalidade == 2 ? "1" : "0", dtIni, dtFim, Texto(est.nome), est.cnpj, "", est.uf, est.ie,
              est.codMun, Texto(est.im), "", op.perfil, op.indativ});
  w.Bloco('0', true);
  w.Registro({"0005", Texto(est.fantasia), est.cep, Texto(est.logradouro), Texto(est.numero), Texto(est.complemento),
              Texto(est.bairro), est.fone, "", Texto(est.email)});
  w.Registro(contador);
  for (const auto& l : linhas0150) w.Registro(l);
  for (const auto& u : unidades) {
    const auto d = descricaoUnidade.find(u);
    w.Registro({"0190", u, d == descricaoUnidade.end() || d->second.empty() ? u : d->second});
  }
  for (const auto& l : linhas0200) w.Registro(l);
  for (const Bem& b : bens) {
    w.Registro({"0300", b.codigo, "1", Texto(b.descricao), "", b.conta, "48"});
    w.Registro({"0305", b.codCcus, Texto(b.funcao), "48"});
  }
  for (const auto& [codigo, descricao] : naturezas) w.Registro({"0400", codigo, descricao});
  for (const auto& [codigo, descricao] : descricaoAjuste)
    w.Registro({"0460", observacoes[codigo], descricao.empty() ? codigo : descricao});
  for (const auto& l : linhas0500) w.Registro(l);
  for (const std::string& c : centros) {
    std::string nome;
    for (const Bem& b : bens)
      if (b.codCcus == c) nome = b.nomeCcus;
    w.Registro({"0600", dtIni, c, Texto(nome)});
  }
  w.FechaBloco();

  // ---- block B: the Federal District's ISS ----
  if (blocoB) {
    w.Bloco('B', true);
    w.Registro({"B470", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
    w.FechaBloco();
  }

  // ---- block C ----
  Apuracao ap;
  bool abertoC = false;
  const auto abreC = [&] {
    if (!abertoC) w.Bloco('C', true);
    abertoC = true;
  };
  const std::string dataOrdem = "CASE WHEN d.propria THEN d.data_emissao ELSE d.data_es END";
  std::string atual;
  std::string situacaoAtual;
  bool saidaAtual = false;
  const std::vector<AjusteItem>* ajustesAtuais = nullptr;
  // A note's adjustments close its children, after its analytic lines: one C195 per observation,
  // its C197 lines under it.
  const auto fechaAjustes = [&] {
    if (ajustesAtuais == nullptr) return;
    for (const auto& [codigo, obs] : observacoes) {
      bool aberto = false;
      for (const AjusteItem& a : *ajustesAtuais) {
        if (a.codigo != codigo) continue;
        if (!aberto) w.Registro({"C195", obs, ""});
        aberto = true;
        w.Registro({"C197", a.codigo, "", a.item, Valor(a.bc), Num(a.aliquota), Valor(a.icms), Valor(a.outros)});
        switch (ReflexoDoAjuste(a.codigo)) {
          case ReflexoAjuste::Debito: ap.ajDocDebitos += a.icms; break;
          case ReflexoAjuste::Credito: ap.ajDocCreditos += a.icms; break;
          case ReflexoAjuste::Nenhum: break;
        }
      }
    }
    ajustesAtuais = nullptr;
  };
  s.query(
      "SELECT d.tipo, d.documento, d.modelo, d.propria, d.saida, coalesce(d.participante::text, ''), d.serie, d.numero, "
      "d.chave, d.data_emissao, d.data_es, d.situacao, d.valor_total, d.frete, d.seguro, d.desconto, d.outras, d.ipi, "
      "d.pis, d.cofins, d.modalidade_frete, "                                         // 0-20
      "x.kind, x.item, x.codigo_produto, x.quantidade, x.unidade, x.valor, x.desconto, x.cst, x.cfop, x.bc_icms, "
      "x.aliquota_icms, x.icms, x.bc_st, x.st, x.ipi, x.aliquota_ipi, x.reducao_bc, x.cst_pis, x.bc_pis, "
      "x.aliquota_pis, x.pis, x.cst_cofins, x.bc_cofins, x.aliquota_cofins, x.cofins, "  // 21-45
      "coalesce(t.merc, 0), coalesce(t.bc_icms, 0), coalesce(t.icms, 0), coalesce(t.bc_st, 0), coalesce(t.st, 0), "
      "coalesce(t.ipi, 0), d.cfop "                                                   // 46-52
      "FROM escrituracao.documentos(" + periodo + ") d "
      "LEFT JOIN (SELECT i.tipo, i.documento, sum(i.valor) AS merc, sum(i.bc_icms) AS bc_icms, sum(i.icms) AS icms, "
      "sum(i.bc_st) AS bc_st, sum(i.st) AS st, sum(i.ipi) AS ipi FROM escrituracao.itens(" + periodo +
          ") i GROUP BY i.tipo, i.documento) t ON t.tipo = d.tipo AND t.documento = d.documento "
      "LEFT JOIN (SELECT 1 AS kind, i.tipo, i.documento, i.item, i.codigo_produto, i.quantidade, i.unidade, i.valor, "
      "i.desconto, i.cst, i.cfop, i.bc_icms, i.aliquota_icms, i.icms, i.bc_st, i.st, i.ipi, i.aliquota_ipi, "
      "i.reducao_bc, i.cst_pis, i.bc_pis, i.aliquota_pis, i.pis, i.cst_cofins, i.bc_cofins, i.aliquota_cofins, "
      "i.cofins FROM escrituracao.itens(" + periodo + ") i WHERE i.tipo = 'ENTRADA' "
      "UNION ALL SELECT 2, a.tipo, a.documento, 0, '', 0, '', a.valor_operacao, 0, a.cst, a.cfop, a.bc_icms, "
      "a.aliquota_icms, a.icms, a.bc_st, a.st, a.ipi, 0, coalesce(a.reducao_bc, 0), '', 0, 0, 0, '', 0, 0, 0 "
      "FROM escrituracao.analitico(" + periodo + ") a) x ON x.tipo = d.tipo AND x.documento = d.documento AND "
      "d.situacao = 'A' "
      "WHERE d.tipo IN ('NFE', 'ENTRADA', 'NFCE') AND d.modelo IN " + modelosC +
          " ORDER BY " + dataOrdem + ", d.modelo, d.serie, d.numero, d.tipo, d.documento, x.kind, x.item, x.cst, x.cfop, "
          "x.aliquota_icms",
      [&](const RowView& v) {
        const std::string chave = std::string(v.text(0)) + "/" + std::string(v.text(1));
        const bool propria = v.text(3) == "t";
        const bool nfce = v.text(2) == "65";
        if (chave != atual) {
          fechaAjustes();
          atual = chave;
          abreC();
          const std::string codSit = CodSit(v.text(11));
          situacaoAtual = codSit;
          saidaAtual = v.text(4) == "t";
          const std::string indOper = saidaAtual ? "1" : "0", indEmit = propria ? "0" : "1";
          if (codSit != "00") {
            // A document not in force carries only what identifies it; a voided number, no key.
            w.Registro({"C100", indOper, indEmit, "", std::string(v.text(2)), codSit, std::string(v.text(6)),
                        std::string(v.text(7)), codSit == "05" ? "" : std::string(v.text(8)), "", "", "", "", "", "", "",
                        "", "", "", "", "", "", "", "", "", "", "", "", ""});
            return;
          }
          if (v.text(0) == "ENTRADA") {
            const auto a = ajustesNota.find(v.integer(1));
            if (a != ajustesNota.end()) ajustesAtuais = &a->second;
          }
          const std::string vazio;
          w.Registro({"C100", indOper, indEmit, nfce ? vazio : std::string(v.text(5)), std::string(v.text(2)), codSit,
                      std::string(v.text(6)), std::string(v.text(7)), std::string(v.text(8)), efd::DataIso(v.text(9)),
                      nfce ? vazio : efd::DataIso(v.text(10)), Num(v.text(12)), "2", Num(v.text(15)), "0",
                      Num(v.text(46)), nfce ? "9" : std::string(v.text(20)), Num(v.text(13)), Num(v.text(14)),
                      Num(v.text(16)), Num(v.text(47)), Num(v.text(48)), nfce ? vazio : Num(v.text(49)),
                      nfce ? vazio : Num(v.text(50)), nfce ? vazio : Num(v.text(51)), nfce ? vazio : Num(v.text(18)),
                      nfce ? vazio : Num(v.text(19)), nfce ? vazio : "0", nfce ? vazio : "0"});
        }
        if (situacaoAtual != "00" || v.isNull(21)) return;
        if (v.text(21) == "1") {
          w.Registro({"C170", std::string(v.text(22)), std::string(v.text(23)), "", Num(v.text(24), 5),
                      Texto(v.text(25)), Num(v.text(26)), Num(v.text(27)), "0", std::string(v.text(28)),
                      std::string(v.text(29)),
                      naturezas.count(std::string(v.text(52))) ? std::string(v.text(52)) : "", Num(v.text(30)), Num(v.text(31)), Num(v.text(32)), Num(v.text(33)), "0",
                      Num(v.text(34)), "", "", "", "0", Num(v.text(36)), Num(v.text(35)), std::string(v.text(38)),
                      Num(v.text(39)), Num(v.text(40), 4), "", "", Num(v.text(41)), std::string(v.text(42)),
                      Num(v.text(43)), Num(v.text(44), 4), "", "", Num(v.text(45)), "", "0"});
          return;
        }
        const std::string cfop = std::string(v.text(29)), cst = std::string(v.text(28));
        const std::int64_t icms = Centavos(v.text(32)), opr = Centavos(v.text(26)), ipi = Centavos(v.text(35));
        w.Registro({"C190", cst, cfop, Num(v.text(31)), Num(v.text(26)), Num(v.text(30)), Num(v.text(32)),
                    Num(v.text(33)), Num(v.text(34)), Num(v.text(37)), Num(v.text(35)), ""});
        if (Saida(cfop)) {
          ap.debitos += icms;
          ap.saidas += opr;
          if (TributadaOuExportacao(cst, cfop)) ap.saidasTributadas += opr;
          ap.ipiDebitos += ipi;
        } else if (Entrada(cfop) && !CreditoForaDoTotal(cfop)) {
          ap.creditos += icms;
          ap.ipiCreditos += ipi;
        }
        auto& porCfop = ap.ipiPorCfop[{cfop, Saida(cfop) ? "99" : "49"}];
        porCfop.first += opr;
        porCfop.second += ipi;
      });
  fechaAjustes();
  if (abertoC) w.FechaBloco();

  // ---- block D: the CT-e and CT-e OS the company issued ----
  bool abertoD = false;
  s.query("SELECT d.modelo, coalesce(d.participante::text, ''), d.serie, d.numero, d.chave, d.data_emissao, d.situacao, "
          "d.valor_total, d.bc_icms, d.icms, d.cfop, coalesce(o.cor_ds_origem, '0') || coalesce(c.cst_ds_cst, '00'), "
          "coalesce(t.cte_vl_picms, s.cto_vl_aliquotaicms, 0), coalesce(t.cte_cd_cminini, s.cto_cd_municipioinicial)::text, "
          "coalesce(t.cte_cd_cmunfim, s.cto_cd_municipiofim)::text FROM escrituracao.documentos(" + periodo + ") d "
          "LEFT JOIN public.cte t ON d.tipo = 'CTE' AND t.cte_cd_cte = d.documento "
          "LEFT JOIN public.cteos s ON d.tipo = 'CTEOS' AND s.cto_cd_cto = d.documento "
          "LEFT JOIN auxiliares.cst c ON c.cst_cd_cst = coalesce(t.cte_cd_cst, s.cto_cd_cst) "
          "LEFT JOIN auxiliares.cst_origem o ON o.cor_cd_cst_origem = coalesce(t.cte_cd_cstorigem, s.cto_cd_cstorigem) "
          "WHERE d.tipo IN ('CTE', 'CTEOS') ORDER BY d.data_emissao, d.modelo, d.serie, d.numero, d.documento",
          [&](const RowView& v) {
            if (!abertoD) w.Bloco('D', true);
            abertoD = true;
            const std::string codSit = CodSit(v.text(6));
            if (codSit != "00") {
              w.Registro({"D100", "1", "0", "", std::string(v.text(0)), codSit, std::string(v.text(2)), "",
                          std::string(v.text(3)), codSit == "05" ? "" : std::string(v.text(4)), "", "", "", "", "", "",
                          "", "", "", "", "", "", "", "", ""});
              return;
            }
            w.Registro({"D100", "1", "0", std::string(v.text(1)), std::string(v.text(0)), codSit, std::string(v.text(2)),
                        "", std::string(v.text(3)), std::string(v.text(4)), efd::DataIso(v.text(5)),
                        efd::DataIso(v.text(5)), "0", "", Num(v.text(7)), "0", "0", Num(v.text(7)), Num(v.text(8)),
                        Num(v.text(9)), "0", "", "", std::string(v.text(13)), std::string(v.text(14))});
            w.Registro({"D190", std::string(v.text(11)), std::string(v.text(10)), Num(v.text(12)), Num(v.text(7)),
                        Num(v.text(8)), Num(v.text(9)), "0", ""});
            const std::string cfop = std::string(v.text(10));
            if (Saida(cfop)) {
              ap.debitos += Centavos(v.text(9));
              ap.saidas += Centavos(v.text(7));
              if (TributadaOuExportacao(std::string(v.text(11)), cfop)) ap.saidasTributadas += Centavos(v.text(7));
            }
          });
  if (abertoD) w.FechaBloco();

  // ---- block G: the CIAP's parcels, appropriated by the share of taxed outputs ----
  std::int64_t somaParcelas = 0, saldoInicial = 0;
  std::map<std::string, std::pair<std::string, std::int64_t>> parcelasPorAjuste;  // code -> (description, parcels)
  std::vector<std::pair<const Bem*, std::int64_t>> parcelas;
  for (const Bem& b : bens) {
    const std::int64_t total = b.icms + b.icmsSt + b.icmsFrete;
    const std::int64_t parcela = (total + 24) / 48;  // cents, half up
    parcelas.push_back({&b, parcela});
    somaParcelas += parcela;
    if (b.movimento == "SI") saldoInicial += total;
    auto& aj = parcelasPorAjuste[b.codAjuste];
    if (aj.first.empty()) aj.first = b.descAjuste;
    aj.second += parcela;
  }
  // IND_PER_SAI to eight decimals; the appropriated ICMS from it, to the cent.
  const long double indice =
      ap.saidas > 0 ? static_cast<long double>(ap.saidasTributadas) / static_cast<long double>(ap.saidas) : 0.0L;
  char indiceTexto[32];
  std::snprintf(indiceTexto, sizeof indiceTexto, "%.8Lf", indice);
  const auto apropria = [&](std::int64_t centavos) {
    return static_cast<std::int64_t>(static_cast<long double>(centavos) * std::stold(indiceTexto) + 0.5L);
  };
  // ---- block E: the ICMS assessment ----
  std::int64_t saldoAnterior = 0;
  s.query("SELECT escrituracao.saldo_credor(" + e + ", (" + ini + " - interval '1 month')::date)",
          [&](const RowView& v) { saldoAnterior = Centavos(v.text(0)); });
  struct AjusteE111 {
    std::string codigo, descricao;
    std::int64_t valor;
  };
  std::vector<AjusteE111> ajustes;
  std::int64_t ajDebitos = 0, estornosCred = 0, ajCreditos = 0, estornosDeb = 0, deducoes = 0, debEsp = 0;
  for (const auto& [codigo, aj] : parcelasPorAjuste) {
    if (codigo.empty()) continue;
    const std::int64_t valor = apropria(aj.second);
    if (valor == 0) continue;
    ajustes.push_back({codigo, aj.first, valor});
    // The code's fourth character says where the adjustment sums (Tabela 5.1.1).
    switch (codigo.size() >= 4 ? codigo[3] : '2') {
      case '0': ajDebitos += valor; break;
      case '1': estornosCred += valor; break;
      case '3': estornosDeb += valor; break;
      case '4': deducoes += valor; break;
      case '5': debEsp += valor; break;
      default: ajCreditos += valor; break;
    }
  }
  const std::int64_t debitos = ap.debitos + ap.ajDocDebitos + ajDebitos + estornosCred;
  const std::int64_t creditos = ap.creditos + ap.ajDocCreditos + ajCreditos + estornosDeb + saldoAnterior;
  const std::int64_t saldoApurado = std::max<std::int64_t>(debitos - creditos, 0);
  const std::int64_t recolher = std::max<std::int64_t>(saldoApurado - deducoes, 0);
  saldoTransportar_ = std::max<std::int64_t>(creditos - debitos, 0);
  w.Bloco('E', true);
  w.Registro({"E100", dtIni, dtFim});
  w.Registro({"E110", Valor(ap.debitos), Valor(ap.ajDocDebitos), Valor(ajDebitos), Valor(estornosCred),
              Valor(ap.creditos), Valor(ap.ajDocCreditos),
              Valor(ajCreditos), Valor(estornosDeb), Valor(saldoAnterior), Valor(saldoApurado), Valor(deducoes),
              Valor(recolher), Valor(saldoTransportar_), Valor(debEsp)});
  for (const auto& a : ajustes) w.Registro({"E111", a.codigo, Texto(a.descricao), Valor(a.valor)});
  if (recolher + debEsp > 0) {
    const qv::data::Date vencimento = qv::data::Date(r.ano, r.mes, 1).AddMeses(1);
    char mesRef[8];
    std::snprintf(mesRef, sizeof mesRef, "%02d%04d", r.mes, r.ano);
    w.Registro({"E116", "000", Valor(recolher + debEsp), efd::DataIso(vencimento.AddDias(op.diaVencimento - 1).ToIso()),
                Texto(op.codReceita), "", "", "", "", mesRef});
  }
  if (op.apuracao) {
    w.Registro({"E500", "0", dtIni, dtFim});
    for (const auto& [k, valores] : ap.ipiPorCfop)
      w.Registro({"E510", k.first, k.second, Valor(valores.first), Valor(valores.second > 0 ? valores.first : 0),
                  Valor(valores.second)});
    w.Registro({"E520", "0", Valor(ap.ipiDebitos), Valor(ap.ipiCreditos), "0", "0",
                Valor(std::max<std::int64_t>(ap.ipiCreditos - ap.ipiDebitos, 0)),
                Valor(std::max<std::int64_t>(ap.ipiDebitos - ap.ipiCreditos, 0))});
  }
  w.FechaBloco();

  // ---- block G, after E in the file, from the sums above ----
  if (!bens.empty()) {
    w.Bloco('G', true);
    w.Registro({"G110", dtIni, dtFim, Valor(saldoInicial), Valor(somaParcelas), Valor(ap.saidasTributadas),
                Valor(ap.saidas), efd::Decimal(indiceTexto, 8), Valor(apropria(somaParcelas)), "0"});
    for (const auto& [b, parcela] : parcelas) {
      w.Registro({"G125", b->codigo, b->movimento == "SI" ? dtIni : efd::DataIso(b->dataMov), b->movimento,
                  Valor(b->icms), Valor(b->icmsSt), Valor(b->icmsFrete), "0", std::to_string(b->parcela),
                  Valor(parcela)});
      if (b->movimento == "SI") continue;
      std::string nota;
      for (const ItemBem& i : itensBens) {
        if (i.ciap != b->ciap) continue;
        const std::string estaNota = i.modelo + "/" + i.serie + "/" + i.numero + "/" + std::to_string(i.participante);
        if (estaNota != nota) {
          nota = estaNota;
          w.Registro({"G130", "1", i.participante > 0 ? std::to_string(i.participante) : "", i.modelo, i.serie, i.numero,
                      i.chave, efd::DataIso(i.data), ""});
        }
        w.Registro({"G140", i.item, i.codigo, Num(i.quantidade, 5), Texto(i.unidade), Valor(i.icms), Valor(i.icmsSt),
                    Valor(i.icmsFrete), "0"});
      }
    }
    w.FechaBloco();
  }

  // ---- block H: the chosen inventory closing ----
  if (!inventario.empty()) {
    std::int64_t total = 0;
    for (const auto& i : inventario) total += Centavos(i.valor);
    static const char* const motivos[] = {"01", "02", "03", "04", "05"};
    const int motivo = r.motivoInventario >= 1 && r.motivoInventario <= 5 ? r.motivoInventario : 1;
    w.Bloco('H', true);
    w.Registro({"H005", efd::DataIso(inventario.front().data), Valor(total), motivos[motivo - 1]});
    for (const auto& i : inventario)
      w.Registro({"H010", i.codigo, Texto(i.unidade), Num(i.quantidade, 3), Num(i.custo, 6), Num(i.valor), "0", "", "",
                  "", Num(i.valor)});
    w.FechaBloco();
  }

  // ---- block K: the stock at the end of the period ----
  if (op.rK) {
    w.Bloco('K', true);
    w.Registro({"K100", dtIni, dtFim});
    for (const auto& i : estoqueK) w.Registro({"K200", dtFim, i.codigo, Num(i.quantidade, 3), "0", ""});
    w.FechaBloco();
  }

  // ---- block 1 ----
  std::vector<Linha> linhas1400, linhas1700;
  if (op.r1400)
    s.query("SELECT i.codigo_produto, sum(i.valor - i.desconto) FROM escrituracao.itens(" + periodo +
                ") i JOIN escrituracao.documentos(" + periodo + ") d ON d.tipo = i.tipo AND d.documento = i.documento "
                "WHERE i.tipo IN ('NFE', 'NFCE') AND d.saida AND d.situacao = 'A' AND i.produto IS NOT NULL "
                "GROUP BY i.codigo_produto ORDER BY i.codigo_produto",
            [&](const RowView& v) { linhas1400.push_back({"1400", std::string(v.text(0)), est.codMun, Num(v.text(1))}); });
  if (op.r1700)
    s.query("SELECT serie, min(numero), max(numero) FROM escrituracao.documentos(" + periodo +
                ") WHERE tipo = 'NFE' AND modelo = '55' GROUP BY serie ORDER BY serie",
            [&](const RowView& v) {
              linhas1700.push_back({"1700", "02", "55", std::string(v.text(0)), "", std::string(v.text(1)),
                                    std::string(v.text(2)), ""});
            });
  w.Bloco('1', true);
  const auto sn = [](bool b) { return std::string(b ? "S" : "N"); };
  w.Registro({"1010", "N", "N", "N", "N", sn(!linhas1400.empty()), "N", sn(!cartoes.empty()), sn(!linhas1700.empty()),
              "N", "N", "N", "N", "N"});
  for (const auto& l : linhas1400) w.Registro(l);
  for (const Cartao& c : cartoes) {
    if (registro1601)
      w.Registro({"1601", std::to_string(c.participante), "", Valor(c.credito + c.debito), "0", "0"});
    else
      w.Registro({"1600", std::to_string(c.participante), Valor(c.credito), Valor(c.debito)});
  }
  for (const auto& l : linhas1700) w.Registro(l);
  w.FechaBloco();
  w.Encerra();
}

}  // namespace qvserver
