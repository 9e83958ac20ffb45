/*
 * Carries a list of products through a tax query: it picks the code each row is sent under, builds
 * the request, matches the answers back to rows, turns fiscal codes into local table keys and
 * compares the two sets of values. The rows are the shared state, so the order matters:
 * MontaEnvioRegrasFiscais must fill CODIGOENVIADO before AplicaRetorno can find a row through
 * LinhaDoCodigo. AplicaRegra then fills the API fields that the comparison, AtualizacaoDaLinha and
 * CopiaGravados read.
 */
#include "taxfiles/audit/AuditoriaTributos.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/base/API.h"
#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Numero.h"

namespace qv::arquivosfiscais {

namespace {

using qv::core::API;

// An empty text does not count as digits. The lambda takes unsigned char because isdigit is
// undefined for negative char values, which accented letters can give.
bool SoDigitos(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string Preenche14(const std::string& s) { return s.size() >= 14 ? s : std::string(14 - s.size(), '0') + s; }

// Linear search where the first equal row wins. The pointer points into the table itself, so it
// holds only while that vector is unchanged; null means the code is not in the table.
template <class Tabela>
const TabelasCodigos::Par* Procura(const Tabela& t, const std::string& valor) {
  for (const auto& p : t)
    if (p.valor == valor) return &p;
  return nullptr;
}

// Two decimals by the house's rounding, held as the double nearest to those cents, so that two
// rates rounded alike compare equal.
double Duas(double v) { return std::round(API::Arredonda(v) * 100) / 100; }

}  // namespace

std::string LinhaAuditoria::CODBARRAS14() const { return CODBARRAS.empty() ? std::string() : Preenche14(CODBARRAS); }

// The length test comes first so that the twelve-digit cut is exact; the check digit is then
// recomputed and the whole text compared.
bool EanValido(const std::string& texto) {
  if (texto.size() != 13 || !SoDigitos(texto)) return false;
  return API::CalculaEAN13(texto.substr(0, 12)) == texto;
}

std::string CodigoEnviado(const std::string& codBarras, std::int64_t codigo, std::int64_t codigoExterno) {
  if (codBarras.empty()) return std::to_string(codigo);
  // Read as a whole number and written in 13 digits: "012345678905" is the EAN-13 0012345678905.
  // A barcode that is no number is an invalid EAN, not a reason to stop the audit.
  const auto t = std::string(qv::text::Apara(codBarras));
  // Eighteen digits always fit in 64 bits, so the conversion cannot overflow. Leading zeros vanish
  // in the number: "07891234567895" prints as "7891234567895" and passes, while a value of more
  // than 13 digits prints longer and is refused.
  if (SoDigitos(t) && t.size() <= 18) {
    const auto n = qv::text::InteiroCampo<unsigned long long>(t, "Código de barras");
    char buf[32];
    std::snprintf(buf, sizeof buf, "%013llu", static_cast<unsigned long long>(n));
    // Returns the barcode as stored, not the padded form, because LinhaDoCodigo recognises a row
    // sent by barcode by comparing CODIGOENVIADO with CODBARRAS.
    if (EanValido(buf)) return codBarras;
  }
  return std::to_string(codigoExterno);
}

TJsonEnvio MontaEnvioRegrasFiscais(std::vector<LinhaAuditoria>& linhas, const TAcessoImendes& acesso,
                                   const std::string& cnpjEmpresaComMascara, int tipoImposto,
                                   const std::string& cnpjPropria, const std::string& cnpjSubstituto) {
  TJsonEnvio e;
  auto& c = e.Cabecalho;
  c.cnpj = API::RemoveMascara(cnpjEmpresaComMascara);
  // Compared before the mask is removed, so cnpjPropria must be written with the same punctuation
  // as the company's number.
  if (!cnpjPropria.empty() && !cnpjSubstituto.empty() && cnpjEmpresaComMascara == cnpjPropria)
    c.cnpj = API::RemoveMascara(cnpjSubstituto);
  c.cnae = std::to_string(acesso.cnaeauditoria);
  c.crt = acesso.regimetributario;
  c.regimeEspecial = acesso.regimeespecial;
  c.codFaixa = acesso.faixaenquadramento;
  switch (tipoImposto) {
    case 1: c.regimeTrib = "P"; break;
    case 2: c.regimeTrib = "R"; break;
    case 3: c.regimeTrib = "S"; break;
    default: break;
  }
  c.amb = 2;
  e.Uf.push_back({acesso.uf});
  for (auto& l : linhas) {
    // Kept in the row as well as in the request: the answer is matched through this field.
    l.CODIGOENVIADO = CodigoEnviado(l.CODBARRAS, l.CODIGO, l.CODIGOEXTERNO);
    TprodutoRegrasFiscais p;
    p.codigo = l.CODIGOENVIADO;
    p.descricao = std::string(qv::text::Apara(API::TrocaCaracterEspecial(l.DESCRICAO)));
    e.Produto.push_back(std::move(p));
  }
  return e;
}

// Goes through all rows even after a match, since a second match must turn the result into -1.
int LinhaDoCodigo(const std::vector<LinhaAuditoria>& linhas, const std::string& codBarras) {
  int achada = -1;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const auto& l = linhas[i];
    // A row that was not sent has no code to match, so it takes no part.
    if (l.CODIGOENVIADO.empty()) continue;
    // A barcode sent comes back as its 14-digit GTIN; a key or an external code comes back as sent,
    // or as a GTIN too when it has eight digits or more (a key past 2^31 has ten), which the service
    // cannot tell from a barcode.
    const bool porBarras = !l.CODBARRAS.empty() && l.CODIGOENVIADO == l.CODBARRAS;
    // Barcode "7891234567895" matches the answer "07891234567895"; key 1234567890 matches
    // "00001234567890" as well as its plain form.
    const bool comoGtin = codBarras.size() == 14 && codBarras == Preenche14(l.CODIGOENVIADO);
    const bool casa = comoGtin || (!porBarras && codBarras == l.CODIGOENVIADO);
    if (!casa) continue;
    if (achada >= 0) return -1;  // claimed by two rows: neither is sure
    achada = static_cast<int>(i);
  }
  return achada;
}

std::string CfopComPonto(const std::string& cfop) {
  if (cfop.empty()) return cfop;
  // Takes at most three characters after the first: "5102" gives "5." and "102", so "5.102".
  return cfop.substr(0, 1) + "." + cfop.substr(1, 3);
}

// For "RJ" in "SP=18;RJ=20" the first item fails, i moves to 6 and the second gives 20. Blanks
// around the state in the table are ignored, an item without "=" is skipped, and a rate that
// cannot be read gives 17.
double AliquotaInterna(const std::string& tabela, const std::string& uf) {
  std::size_t i = 0;
  while (i < tabela.size()) {
    auto fim = tabela.find(';', i);
    if (fim == std::string::npos) fim = tabela.size();
    const auto item = tabela.substr(i, fim - i);
    if (const auto eq = item.find('='); eq != std::string::npos &&
                                        std::string(qv::text::Apara(item.substr(0, eq))) == uf) {
      return qv::text::LeNumero(item.substr(eq + 1)).value_or(17);
    }
    i = fim + 1;
  }
  return 17;
}

// NCM, CEST and the revenue nature fall to 0 when the table lacks the code; the other keys are
// written only when found and otherwise keep what the row held.
void AplicaRegra(LinhaAuditoria& l, const TProdutoRetornoRegras& r, const TabelasCodigos& t, double aliquotaInterna) {
  const auto* ncm = Procura(t.ncm, r.Ncm);
  l.NCMAPI = ncm ? ncm->codigo : 0;
  const auto* cest = Procura(t.cest, API::RemoveMascara(r.Cest));
  l.CESTAPI = cest ? cest->codigo : 0;
  if (const auto* p = Procura(t.cstpis, r.CstPisCofinsEntrada)) l.CSTPISCOFINSENTRADAAPI = p->codigo;
  if (const auto* p = Procura(t.cstpis, r.CstPisCofinsSaida)) l.CSTPISCOFINSSAIDAAPI = p->codigo;
  l.NATRECEITAISENTAAPI = 0;
  // A nature is identified by the pair of exit CST and nature code, so both must be equal.
  for (const auto& n : t.natureza)
    if (n.cstpiscofins == r.CstPisCofinsSaida && n.natureza == r.NatReceita) {
      l.NATRECEITAISENTAAPI = n.codigo;
      break;
    }
  if (const auto* p = Procura(t.cst, r.CstIcms)) l.CSTAPI = p->codigo;
  if (const auto* p = Procura(t.csosn, r.Csosn)) l.CSOSNAPI = p->codigo;
  // Tests the key translated just above, so it must stay after the CST lookup. With a service
  // reduction of 41.67 the row gets 58.33; a rate of 7 with an internal rate of 18 gives 18.
  if (l.CSTAPI == 3 || l.CSTAPI == 10) {
    l.REDBCICMSAPI = Duas(100 - r.ReducaoBcIcms);
    l.ALIQICMSAPI = Duas(r.IcmsAliquota == 7 ? aliquotaInterna : r.IcmsAliquota);
  } else {
    l.REDBCICMSAPI = 0;
    l.ALIQICMSAPI = Duas(r.IcmsAliquota);
  }
  if (const auto* p = Procura(t.cfop, CfopComPonto(r.CfopEntrada))) l.CFOPENTRADAAPI = p->codigo;
  if (const auto* p = Procura(t.cfop, CfopComPonto(r.CfopSaida))) l.CFOPSAIDAAPI = p->codigo;
  l.LOCALIZADORETORNO = "S";
}

void AplicaRetorno(std::vector<LinhaAuditoria>& linhas, const std::vector<TProdutoRetornoRegras>& retorno,
                   const TabelasCodigos& tabelas, double aliquotaInterna) {
  // When two rules reach the same row, the later one overwrites the earlier.
  for (const auto& r : retorno)
    if (const int i = LinhaDoCodigo(linhas, r.CodBarras); i >= 0)
      AplicaRegra(linhas[static_cast<std::size_t>(i)], r, tabelas, aliquotaInterna);
}

bool DadosCompativeisComImendes(const LinhaAuditoria& l) {
  return l.CST == l.CSTAPI && Duas(l.ALIQICMS) == Duas(l.ALIQICMSAPI) && Duas(l.REDBCICMS) == Duas(l.REDBCICMSAPI) &&
         l.CFOPENTRADA == l.CFOPENTRADAAPI && l.CFOPSAIDA == l.CFOPSAIDAAPI &&
         l.CSTPISCOFINSENTRADA == l.CSTPISCOFINSENTRADAAPI && l.CSTPISCOFINSSAIDA == l.CSTPISCOFINSSAIDAAPI &&
         l.NCM == l.NCMAPI && l.CEST == l.CESTAPI && l.NATRECEITAISENTA == l.NATRECEITAISENTAAPI;
}

bool CelulaDivergente(const LinhaAuditoria& l, ColunaTributo c) {
  // The row's flag decides first: a row whose ten pairs agree paints no cell, even when its CSOSN
  // differs.
  if (DadosCompativeisComImendes(l)) return false;
  switch (c) {
    case ColunaTributo::ALIQICMS: return Duas(l.ALIQICMS) != Duas(l.ALIQICMSAPI);
    case ColunaTributo::REDBCICMS: return Duas(l.REDBCICMS) != Duas(l.REDBCICMSAPI);
    case ColunaTributo::CEST: return l.CEST != l.CESTAPI;
    case ColunaTributo::CFOPENTRADA: return l.CFOPENTRADA != l.CFOPENTRADAAPI;
    case ColunaTributo::CFOPSAIDA: return l.CFOPSAIDA != l.CFOPSAIDAAPI;
    case ColunaTributo::CSOSN: return l.CSOSN != l.CSOSNAPI;
    case ColunaTributo::CST: return l.CST != l.CSTAPI;
    case ColunaTributo::CSTPISCOFINSENTRADA: return l.CSTPISCOFINSENTRADA != l.CSTPISCOFINSENTRADAAPI;
    case ColunaTributo::CSTPISCOFINSSAIDA: return l.CSTPISCOFINSSAIDA != l.CSTPISCOFINSSAIDAAPI;
    case ColunaTributo::NATRECEITAISENTA: return l.NATRECEITAISENTA != l.NATRECEITAISENTAAPI;
    case ColunaTributo::NCM: return l.NCM != l.NCMAPI;
  }
  return false;
}

std::string AvisoPendentes(int enviados, int recebidos, int pendentes) {
  return "Existem alguns produtos pendentes na consulta. A visualização dos produtos pendentes esta disponível na "
         "opção Painel Tributos - Produtos Pendentes \rTotal Enviados:" +
         std::to_string(enviados) + "\rTotal Recebidos:" + std::to_string(recebidos) +
         "\rTotal Pendentes:" + std::to_string(pendentes);
}

TAtualizacaoDadosImendes AtualizacaoDaLinha(const LinhaAuditoria& l) {
  TAtualizacaoDadosImendes a;
  a.codigo = l.CODIGO;
  a.csticms = l.CSTAPI;
  a.aliquotaicms = l.ALIQICMSAPI;
  a.reducaobcicms = l.REDBCICMSAPI;
  a.cfopentrada = l.CFOPENTRADAAPI;
  a.cfopsaida = l.CFOPSAIDAAPI;
  a.cstpiscofinsentrada = l.CSTPISCOFINSENTRADAAPI;
  a.cstpiscofinssaida = l.CSTPISCOFINSSAIDAAPI;
  a.ncm = l.NCMAPI;
  a.cest = l.CESTAPI;
  a.naturezareceita = l.NATRECEITAISENTAAPI;
  return a;
}

// Must follow the same zero rule as AtualizaProdutosDadosImendes, or the row would show a code the
// product does not have. Local 12 with service 0 stays 12; local 12 with service 15 becomes 15.
// Rates are copied even when 0, because 0 is a real rate.
void CopiaGravados(LinhaAuditoria& l) {
  const auto chave = [](std::int64_t& local, std::int64_t api) {
    if (api != 0 || local == 0) local = api;
  };
  chave(l.CST, l.CSTAPI);
  l.ALIQICMS = l.ALIQICMSAPI;
  l.REDBCICMS = l.REDBCICMSAPI;
  chave(l.CFOPENTRADA, l.CFOPENTRADAAPI);
  chave(l.CFOPSAIDA, l.CFOPSAIDAAPI);
  chave(l.CSTPISCOFINSENTRADA, l.CSTPISCOFINSENTRADAAPI);
  chave(l.CSTPISCOFINSSAIDA, l.CSTPISCOFINSSAIDAAPI);
  chave(l.NCM, l.NCMAPI);
  chave(l.CEST, l.CESTAPI);
  chave(l.NATRECEITAISENTA, l.NATRECEITAISENTAAPI);
}

}  // namespace qv::arquivosfiscais
