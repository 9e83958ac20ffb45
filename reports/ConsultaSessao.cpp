// Start-up, login, permission and server members of the query catalogue.

#include "reports/Consulta.h"

#include "core/base/Erros.h"
#include "core/data/Filtro.h"
#include "platform/data/DataSet.h"
#include "platform/text/Texto.h"
#include "reports/ConsultaInterno.h"

#include <cctype>
#include <mutex>

namespace qv::reports {

using namespace qv::core;
using namespace interno;

namespace sessao_detail {

// Guards the pair returned by TrocaCNPJ. Being a local static, it is built on first use, so it is
// ready even if another static's initialisation calls in early.
std::mutex& MutexTrocaCNPJ() {
  static std::mutex m;
  return m;
}
// One pair for the whole process, handed out by reference: hold MutexTrocaCNPJ for as long as the
// reference is used.
std::pair<std::string, std::string>& TrocaCNPJ() {
  static std::pair<std::string, std::string> troca;
  return troca;
}

}  // namespace sessao_detail

using namespace sessao_detail;

// Both halves change under one lock, so a reader never sees a new search text with an old
// replacement. An empty first text switches the replacement off for later company reads.
void TConsulta::SetTrocaCNPJ(std::string de, std::string para) {
  std::lock_guard l(MutexTrocaCNPJ());
  TrocaCNPJ() = {std::move(de), std::move(para)};
}

bool TConsulta::ConsultaEmpresasLogin(int pCodigoEmpresa, qv::data::DataSet& pDataSet) {
  std::pair<std::string, std::string> troca;
  {
    // The pair is copied and the lock released before the query, so a slow server does not hold up
    // SetTrocaCNPJ.
    std::lock_guard l(MutexTrocaCNPJ());
    troca = TrocaCNPJ();
  }
  // The alias keeps the column's name the same with and without the replacement, so readers of the
  // data set need not know which was used.
  const std::string cnpj = troca.first.empty() ? "TEmpresa.CNPJ ," : "REPLACE( TEmpresa.CNPJ , " +
                                                                       SqlTexto(troca.first) + " , " +
                                                                       SqlTexto(troca.second) + " ) AS CNPJ ,";
  // A company without a municipality still comes back, through the left join. One whose
  // TIPOIMPOSTO matches no tax row does not, because that join is inner.
  const std::string sql =
      " SELECT TEmpresa.CODIGO , TEmpresa.CODIGOEXTERNO , TEmpresa.FANTASIA , TEmpresa.RAZAO , TEmpresa.IE , "
      "TEmpresa.IM , " +
      cnpj +
      " TEmpresa.ENDERECO , TEmpresa.CEP , TEmpresa.NUMERO , TEmpresa.COMPLEMENTO , TEmpresa.BAIRRO , "
      "TEmpresa.CODMUNICIPIO , TEmpresa.RNTRC , TMunicipio.UF , TMunicipio.NOME AS CIDADE , TEmpresa.TELEFONE , "
      "TEmpresa.TIPOIMPOSTO , TEmpresa.REGISTROESTADUAL , TEmpresa.REDE , TEmpresa.EMAIL , "
      "TTributacaoPisCofins.TRIBUTACAOPIS , TTributacaoPisCofins.TRIBUTACAOCOFINS , TEmpresa.RESPONSAVEL , "
      "TEmpresa.DATAINCLUSAO , TEmpresa.TRANSPORTADORA , TEmpresa.RETAGUARDA , TEmpresa.REPRESENTANTE , TEmpresa.TAF , "
      "TEmpresa.TIPOEMPRESA , TEmpresa.HABILITAEDICAOESTOQUE , TEmpresa.IGREJA , TEmpresa.IR , TEmpresa.TENANTE , "
      "TEmpresa.LOGO_S3 , TEmpresa.REMOVEICMSBCPISCOFINS , TEmpresa.DATAHORACONSULTAMDE FROM TEmpresa LEFT JOIN "
      "TMunicipio ON TMunicipio.CODIGO = TEmpresa.CODMUNICIPIO INNER JOIN TTributacaoPisCofins ON "
      "TTributacaoPisCofins.CODIGO = TEmpresa.TIPOIMPOSTO WHERE TEmpresa.CODIGO = " +
      std::to_string(pCodigoEmpresa) + " ORDER BY 3 ";
  return ExecutaRelatorio(pDataSet, ConverteClasseToSQL(Maiusculas(sql)));
}

// Needs at least one filter on the object: WHERE is written unconditionally, unlike in
// VerificaSenha. Rows come sorted by form and then routine.
bool TConsulta::CarregaPermissoesUsuario(qv::data::DataSet& pCds) {
  std::string sql = ConverteClasseToSQL(
      Maiusculas(" SELECT TPermissao.CODIGO , TPermissao.CODUSUARIO , TPermissao.CODFORM , TPermissao.CODROTINA , "
                 "TPermissao.PERMISSAO FROM TPermissao "));
  std::string filtro;
  MontaFiltroClasse(filtro);
  sql += "WHERE " + filtro + " ORDER BY 3, 4";
  return ExecutaRelatorio(pCds, sql);
}

int TConsulta::QuantidadeUsuarioEmpresa() {
  qv::data::DataSet ds;
  ds.AddFieldDef("CODIGO", ftInteger);
  ds.CreateDataSet();
  // True goes with statements written in class names, as here and for TServidor; the statements in
  // the server's own SQL pass false.
  LeDados(*this,
          " SELECT TUsuario.CODIGO FROM TUsuario WHERE TUsuario.CODEMPRESA = " + Empresa() +
              " AND TUsuario.STATUS = 'S' ",
          true, ds);
  return ds.RecordCount();
}

// The filters are checked before a statement is built, so a refused one stops the call with
// nothing sent. What comes back is the external code and name of the users matching the other
// filters.
bool TConsulta::VerificaSenha(qv::data::DataSet& pCds) {
  // A password never travels inside a read: the caller compares it with the stored one itself.
  for (int i = 0; i < GetFiltrosCount(); ++i) {
    const std::string& p = GetPesquisa(i)->propriedade();
    if (p == "SENHA" || p == "SENHACANCELAMENTO")
      throw AppError("A senha não pode ser filtro de consulta", "Programador favor verificar");
  }
  std::string sql =
      ConverteClasseToSQL(Maiusculas(" SELECT TUsuario.CODIGOEXTERNO , TUsuario.NOME FROM TUsuario "));
  if (GetFiltrosCount() > 0) {
    std::string filtro;
    MontaFiltroClasse(filtro);
    sql += "WHERE " + filtro;
  }
  return ExecutaRelatorio(pCds, sql);
}

// The field is declared as date and time, so the day is taken with GetDate. An empty or NULL
// answer gives a default Date, which callers must be ready for.
Date TConsulta::GetDataServidor() {
  qv::data::DataSet ds;
  ds.AddFieldDef("DATA", ftDateTime);
  ds.CreateDataSet();
  LeDados(*this, "SELECT current_date AS DATA", false, ds);
  return ds.IsEmpty() || ds.Fields(0).IsNull() ? Date() : ds.Fields(0).AsDateTime().GetDate();
}

// LOCALTIMESTAMP carries no zone: it is the server's clock expressed in the session's time zone.
DateTime TConsulta::GetDateTimeServidor() {
  qv::data::DataSet ds;
  ds.AddFieldDef("DATA", ftDateTime);
  ds.CreateDataSet();
  LeDados(*this, "SELECT LOCALTIMESTAMP AS DATA", false, ds);
  return ds.IsEmpty() || ds.Fields(0).IsNull() ? DateTime() : ds.Fields(0).AsDateTime();
}

// Returns the main address first and the update address second, from the first row. An empty table
// gives two empty texts, so the result has two elements either way.
TResultArrayString TConsulta::GetIpServidor() {
  qv::data::DataSet ds;
  ds.AddFieldDef("IP_PRINCIPAL", ftString, 20);
  ds.AddFieldDef("IP_ATUALIZACAO", ftString, 100);
  ds.CreateDataSet();
  LeDados(*this, " SELECT TServidor.IP_PRINCIPAL , TServidor.IP_ATUALIZACAO FROM TServidor ", true, ds);
  if (ds.IsEmpty()) return {"", ""};
  ds.First();
  return {ds.Fields(0).AsString(), ds.Fields(1).AsString()};
}

int TConsulta::GetQuantidadeNCM() {
  return LeInteiro(*this, " SELECT COUNT( TNcm.CODIGO ) AS QUANTIDADE FROM TNcm ", true);
}

}  // namespace qv::reports
