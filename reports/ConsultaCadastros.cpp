// Register look-up members of the query catalogue: the person search, the clients whose fee data
// change together, the company's CFOP list, and the people reports.

#include "reports/Consulta.h"

#include "core/data/Vigencia.h"
#include "platform/data/DataSet.h"
#include "reports/ConsultaInterno.h"

namespace qv::reports {

using namespace interno;

namespace {
constexpr const char* kPesquisaPessoa =
    "SELECT CODIGO, CODIGOEXTERNO, NOME, CNPJ, CPF, TELEFONE, CELULAR, EMAIL, REDE, ATIVA, TIPOCLIENTE "
    "FROM PESQUISAPESSOA";
}  // namespace

bool TConsulta::PesquisaPessoa(qv::data::DataSet& pCds) {
  return ExecutaRelatorio(pCds, ComFiltrosView(kPesquisaPessoa, false, caComFiltros));
}

TConsulta::TTotalPesquisa TConsulta::PaginaPessoa(qv::data::DataSet& pCds, int pLimite,
                                                  qv::core::PosicaoPagina& pPosicao) {
  return ExecutaPagina(pCds, ComFiltrosView(kPesquisaPessoa, false, caComFiltros), {"CODIGOEXTERNO", "CODIGO"},
                       pLimite, pPosicao);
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

bool TConsulta::Rel_RelacaoFuncionario(qv::data::DataSet& pCds, int pAgrupamento) {
  // Employees of any company of the network; the dialog's filters name the person's columns.
  const std::string cabeca =
      " SELECT P.PES_CD_CODIGO_EXTERNO AS CODIGOEXTERNO, P.PES_DS_NOME AS NOME, F.PFI_DS_RG AS REGISTROGERAL, "
      "F.PFI_DS_CPF AS CPF, F.PFI_DS_CNH AS CNH, F.PFI_DS_CATEGORIACNH AS CATEGORIACNH, F.PFI_DT_VALIDADECNH AS "
      "DATAVALIDADECNH, E.LOGRADOURO AS LOGRADOURO, E.NUMERO AS NUMERO, E.BAIRRO AS BAIRRO, F.PFI_DT_NASCIMENTO AS "
      "DATANASCIMENTO, P.PES_CD_EMPRESA AS EMPRESA FROM PESSOA P LEFT JOIN PESSOA_FISICA F ON F.PFI_CD_PESSOA = "
      "P.PES_CD_PESSOA LEFT JOIN PESSOAENDERECOPRINCIPAL E ON E.CODIGOPESSOA = P.PES_CD_PESSOA WHERE "
      "P.PES_FL_FUNCIONARIO = 'S' AND P.PES_CD_REDE = (SELECT EMP_CD_REDE FROM EMPRESA WHERE EMP_CD_EMPRESA = " +
      Empresa() + ") ";
  static const char* const ordens[] = {" ORDER BY 1 ", " ORDER BY 2 ", " ORDER BY 7 ", " ORDER BY 2 "};
  const std::string ordem = pAgrupamento >= 0 && pAgrupamento < 4 ? ordens[pAgrupamento] : "";
  return ExecutaRelatorio(pCds, ComFiltrosView(cabeca, true, caNenhuma) + ordem);
}

bool TConsulta::Relacao_DadosPessoa_DocumentoFiscal(qv::data::DataSet& pCds, const std::string& pOrdenacao) {
  return ExecutaRelatorio(
      pCds, ComFiltrosView(" SELECT CODEXPESSOA, NOME, RAZAOSOCIAL, CPFCNPJ, IE, TELEFONE, CEP, BAIRRO, NUMEROENDERECO, "
                           "CODCIDADE, NOMEMUNICIPIO, UF, COMPLEMENTOENDERECO, CODPAIS, NOMEPAIS, TIPOPESSOA, "
                           "DESCRICAOROTA FROM RELATORIO.RELACAO_DADOSPESSOA_DOCUMENTOFISCAL ",
                           false, caNenhuma) +
                " " + pOrdenacao);
}

bool TConsulta::ComboGridCfop(qv::data::DataSet& pCds) {
  const bool lida = ExecutaRelatorio(pCds,
                                     "select codigo, tipo, movimentaestoque, cfop, descricao, observacao, iddestino, alteraestoque, "
                                     "tipooperacao, naturezaoperacao, desativavaloraproxtributo, fimvigencia from atualizacfopcliente(" +
                                         Empresa() + ")");
  // A CFOP that left the national table stays in the list, for the notes that carry it, unoffered.
  qv::core::OcultaForaDeVigencia(pCds);
  return lida;
}

void TConsulta::ListaCfop(qv::data::DataSet& pLista) {
  qv::data::DataSet linhas;
  ComboGridCfop(linhas);
  ListaCfop(pLista, linhas);
}

void TConsulta::ListaCfop(qv::data::DataSet& pLista, qv::data::DataSet& linhas) {
  if (!linhas.Active()) return;  // an answer without columns: no rows to list
  auto texto = [](const qv::data::DataSet& ds, std::string_view campo) {
    const auto* f = ds.FindField(campo);
    return f && !f->IsNull() ? f->AsString() : std::string();
  };
  // A CFOP no longer in force goes along into a list that keeps its end of force, hidden there (a
  // document's picker no longer offers it, its look-up still shows it); a list that does not (a
  // report's filter, which finds old documents by it too) takes it as any other.
  linhas.SetOcultas({});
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
  qv::core::OcultaForaDeVigencia(linhas);
  qv::core::OcultaForaDeVigencia(pLista);
  pLista.First();
  pLista.EnableControls();
}

}  // namespace qv::reports
