// Register look-up members of the query catalogue: the person search, the clients whose fee data
// change together and the company's CFOP list.

#include "reports/Consulta.h"

#include "platform/data/DataSet.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

using namespace interno;

bool TConsulta::PesquisaPessoa(qv::data::DataSet& pCds) {
  const std::string sql = ComFiltrosView(
      "SELECT CODIGO, CODIGOEXTERNO, NOME, CNPJ, CPF, TELEFONE, CELULAR, EMAIL, REDE, ATIVA, TIPOCLIENTE "
      "FROM PESQUISAPESSOA",
      false, caComFiltros);
  return ExecutaRelatorio(pCds, sql);
}

bool TConsulta::GetTomador(qv::data::DataSet& pCds) {
  std::string sql = ConverteClasseToSQL(
      " SELECT TPessoa.CODIGO AS CODIGO , CAST( E.cep AS VARCHAR(10) ) AS CEP , CAST( E.numero AS VARCHAR(10) ) AS "
      "NUMERO , E.bairro AS BAIRRO , CAST( E.codmunicipio AS VARCHAR(10) ) AS CODMUNICIPIO , E.uf AS UF , E.codpais "
      "AS CODPAIS , E.nomepais AS NOMEPAIS , E.logradouro AS LOGRADOURO , TPessoa.TELEFONE1 AS TELEFONE1 , "
      "TPessoa.NOME AS NOME , TPessoa.EMAIL AS EMAIL , CASE WHEN TPessoa.TIPOPESSOA = 'J' THEN TPessoaJuridica.CNPJ "
      "ELSE TPessoaFisica.CPF END AS DOCUMENTO , COALESCE( TPessoaJuridica.INSCRICAOESTADUAL , "
      "TPessoaFisica.INSCRICAOESTADUAL ) AS INSCRICAOESTADUAL , TPessoaJuridica.INSCRICAOMUNICIPAL AS "
      "INSCRICAOMUNICIPAL , E.municipio AS MUNICIPIO FROM TPessoa LEFT JOIN TPessoaJuridica ON "
      "TPessoaJuridica.CODPESSOA = TPessoa.CODIGO LEFT JOIN TPessoaFisica ON TPessoaFisica.CODPESSOA = "
      "TPessoa.CODIGO LEFT JOIN pessoaenderecoprincipal E ON E.codigopessoa = TPessoa.CODIGO ");
  if (GetFiltrosCount() > 0) {
    std::string filtro;
    MontaFiltroClasse(filtro);
    sql += " WHERE " + filtro;
  }
  TConsulta leitura;
  return leitura.ExecutaRelatorio(pCds, sql + " ORDER BY 2 ");
}

bool TConsulta::PesquisaAlteracaoMensalidadeAnuidade(qv::data::DataSet& pCds) {
  const std::string sql = ComFiltrosView(
      "SELECT CODIGO, CODIGOEXTERNO, NOMEPESSOA, TIPOPESSOA, CODPESSOA, GERAMENSALIDADE, DIAMESMENSALIDADE, "
      "VALORMENSALIDADE, GERAANUIDADE, MESVENCIMENTOANUIDADE, DIAMESANUIDADE, VALORANUIDADE "
      "FROM PESQUISAALTERACAOMENSALIDADEANUIDADE(" +
          Empresa() + ")",
      false, caComFiltros);
  return ExecutaRelatorio(pCds, sql);
}

bool TConsulta::ComboGridCfop(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds,
                          "select codigo, tipo, movimentaestoque, cfop, descricao, observacao, iddestino, "
                          "alteraestoque, tipooperacao, naturezaoperacao, desativavaloraproxtributo from "
                          "atualizacfopcliente(" +
                              Empresa() + ")");
}

void TConsulta::ListaCfop(qv::data::DataSet& pLista) {
  qv::data::DataSet linhas;
  ComboGridCfop(linhas);
  if (!linhas.Active()) return;  // an answer without columns: no rows to list
  auto texto = [](const qv::data::DataSet& ds, std::string_view campo) {
    const auto* f = ds.FindField(campo);
    return f && !f->IsNull() ? f->AsString() : std::string();
  };
  pLista.DisableControls();
  for (linhas.First(); !linhas.Eof(); linhas.Next()) {
    pLista.Append();
    for (int i = 0; i < pLista.FieldCount(); ++i)
      if (const auto* f = linhas.FindField(pLista.Fields(i).FieldName())) pLista.Fields(i).SetValue(f->Value());
    const std::string cfop = texto(linhas, "CFOP");
    if (auto* f = pLista.FindField("CFOPDESCRICAO")) f->SetValue(qv::data::Variant(cfop + " - " + texto(linhas, "DESCRICAO")));
    // Rows that lack their direction or destination take them from the code itself: its first
    // digit is 1-3 for entries and 5-7 for exits, within the state, interstate or abroad.
    if (const char d = cfop.empty() ? '0' : cfop[0]; d >= '1' && d <= '7' && d != '4') {
      if (auto* f = pLista.FindField("TIPO"); f && texto(pLista, "TIPO").empty())
        f->SetValue(qv::data::Variant(d <= '3' ? "E" : "S"));
      if (auto* f = pLista.FindField("IDDESTINO"); f && texto(pLista, "IDDESTINO").empty())
        f->SetValue(qv::data::Variant(std::string(1, d <= '3' ? d : static_cast<char>(d - 4))));
    }
    pLista.Post();
  }
  pLista.First();
  pLista.EnableControls();
}

}  // namespace qv::reports
