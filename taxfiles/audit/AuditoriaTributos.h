#pragma once
// The tax audit of a list of products: which code each product is sent under, how each answered
// rule finds its product again, how the rule's fiscal codes become keys of the local code tables,
// the ICMS rate rule, and whether a product's own data agree with the service (the flag and the
// coloured cells of the result grid).
//
// Every answer is matched through the exact code each row was sent under (a barcode also in its
// 14-digit GTIN form), so a product sent under its external code never takes the rule of another
// product whose key has the same digits; a code sent for two rows matches neither.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "taxfiles/audit/Imendes.h"

namespace qv::arquivosfiscais {

// One product of the audit list: its own codes and the service's, both as keys of the code tables.
struct LinhaAuditoria {
  std::int64_t CODIGO = 0;
  std::int64_t CODIGOEXTERNO = 0;
  std::string DESCRICAO;
  std::string CODBARRAS;
  std::int64_t NCM = 0, CEST = 0, CSTPISCOFINSENTRADA = 0, CSTPISCOFINSSAIDA = 0, NATRECEITAISENTA = 0, CST = 0,
               CSOSN = 0, CFOPENTRADA = 0, CFOPSAIDA = 0;
  double ALIQICMS = 0, REDBCICMS = 0;
  std::int64_t NCMAPI = 0, CESTAPI = 0, CSTPISCOFINSENTRADAAPI = 0, CSTPISCOFINSSAIDAAPI = 0,
               NATRECEITAISENTAAPI = 0, CSTAPI = 0, CSOSNAPI = 0, CFOPENTRADAAPI = 0, CFOPSAIDAAPI = 0;
  double ALIQICMSAPI = 0, REDBCICMSAPI = 0;
  std::string LOCALIZADORETORNO = "N";  // "S": the last answer held a rule for it
  std::string CODIGOENVIADO;            // the code the last query sent it under
  bool MARCADO = false;                 // the user's mark for the bulk update

  // The barcode left-padded with zeros to 14 characters; empty without a barcode.
  std::string CODBARRAS14() const;
};

// The code tables the translation looks in: (key, code) rows.
struct TabelasCodigos {
  struct Par {
    std::int64_t codigo = 0;
    std::string valor;
  };
  struct Natureza {
    std::int64_t codigo = 0;
    std::string cstpiscofins;
    std::string natureza;
  };
  std::vector<Par> cst;     // CST.CST
  std::vector<Par> csosn;   // CSOSN.CSOSN
  std::vector<Par> cstpis;  // CSTPIS.CST
  std::vector<Par> ncm;     // NCM.NCM
  std::vector<Par> cest;    // CEST.CEST, digits only
  std::vector<Par> cfop;    // CFOP.CFOP, "5.102"
  std::vector<Natureza> natureza;
};

// Whether the text is 13 digits whose last is the GS1 check digit of the first twelve.
bool EanValido(const std::string& texto);

// The code a product is sent under: its key when it has no barcode, the barcode as stored when its
// 13-digit zero-padded form is a valid EAN-13, else its external code (a barcode that is no number
// counts as an invalid one).
std::string CodigoEnviado(const std::string& codBarras, std::int64_t codigo, std::int64_t codigoExterno);

// The request's header and products for `linhas` (each row's CODIGOENVIADO is set). The company's
// CNPJ is replaced by `cnpjSubstituto` when its stored form equals `cnpjPropria` (both non-empty).
// `tipoImposto` gives regimeTrib: 1 "P", 2 "R", 3 "S", others none.
TJsonEnvio MontaEnvioRegrasFiscais(std::vector<LinhaAuditoria>& linhas, const TAcessoImendes& acesso,
                                   const std::string& cnpjEmpresaComMascara, int tipoImposto,
                                   const std::string& cnpjPropria = {}, const std::string& cnpjSubstituto = {});

// The row an answered code belongs to: the one row sent under it (or whose barcode, sent, pads to
// it); -1 when none or more than one.
int LinhaDoCodigo(const std::vector<LinhaAuditoria>& linhas, const std::string& codBarras);

// "1102" as the CFOP table writes it, "1.102".
std::string CfopComPonto(const std::string& cfop);

// The ICMS internal rate of a state from "SP=18;RJ=20"; 17 when the state is not listed.
double AliquotaInterna(const std::string& tabela, const std::string& uf);

// Writes a matched rule into its row: the translated keys, the rate rule (CST keys 3 and 10: base
// reduction 100 − the service's, the effective 7 % taken as the state's internal rate), both rates
// rounded to two decimals, and the marker "S".
void AplicaRegra(LinhaAuditoria& linha, const TProdutoRetornoRegras& regra, const TabelasCodigos& tabelas,
                 double aliquotaInterna);

// Matches every answered rule to its row and applies it; rules without a row are skipped.
void AplicaRetorno(std::vector<LinhaAuditoria>& linhas, const std::vector<TProdutoRetornoRegras>& retorno,
                   const TabelasCodigos& tabelas, double aliquotaInterna);

// True when the ten pairs agree (CSOSN takes no part); rates compare at two decimals.
bool DadosCompativeisComImendes(const LinhaAuditoria& linha);

// The local columns the grid colours, and whether one cell is painted (flag false and the value
// differs from its service pair).
enum class ColunaTributo { ALIQICMS, CEST, CFOPENTRADA, CFOPSAIDA, CSOSN, CST, CSTPISCOFINSENTRADA,
                           CSTPISCOFINSSAIDA, NATRECEITAISENTA, NCM, REDBCICMS };
bool CelulaDivergente(const LinhaAuditoria& linha, ColunaTributo coluna);

// The notice after a query that left products pending.
std::string AvisoPendentes(int enviados, int recebidos, int pendentes);

// The pending-product step after an answered query: the rows answered lose their pending record,
// the rows missed get one (company, product, today) unless they have one already, in one server
// batch under "TProdutoAuditoriaPendente"; then the missed rows leave the list. A failure rolls
// the batch back, keeps every row and comes back as `gravou` false.
struct ResultadoPendentes {
  int enviados = 0, recebidos = 0, pendentes = 0;
  bool gravou = true;
  std::string erro;
};
ResultadoPendentes AtualizaPendentes(std::vector<LinhaAuditoria>& linhas, std::int64_t empresa, qv::data::Date hoje);
inline constexpr const char* kPendentesNaoAtualizados = "A lista de produtos pendentes não foi atualizada.";

// The accepted codes of a row, for the bulk update.
TAtualizacaoDadosImendes AtualizacaoDaLinha(const LinhaAuditoria& linha);
// After an update, the row's own values become what was written: the ten service values (CSOSN is
// never sent), except a key 0 that left a stored code in place.
void CopiaGravados(LinhaAuditoria& linha);

}  // namespace qv::arquivosfiscais
