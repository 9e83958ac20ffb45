// The CF-e the point-of-sale program stores, against the local application server: the company's
// list with its columns in order, the XML filed as Base64 handed out as text, an empty recipient
// left empty, and the stored-XML read over the same rows.
#include <memory>
#include <string>

#include "core/data/ClasseBase.h"
#include "core/net/DAOConexao.h"
#include "core/net/tests/NetTestSupport.h"
#include "datamodel/Mapeamento.h"
#include "platform/data/DataSet.h"
#include "reports/Consulta.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

namespace {

using qv::core::TDAOConexao;
using qv::data::Variant;

TEST(CFeServidorTest, ListsTheCompanysCFeWithTheirXmlAsText) {
  const qvtest::ServerEnv* env = nullptr;
  QV_REQUIRE_SERVER_INTO(env);
  qvnettest::ConexaoTeste con(*env, "qv_cfe_db");
  TDAOConexao::SetInstancia(con.dao.get());
  const std::int64_t empresa = qvnettest::NovaEmpresa(710000);
  qvnettest::SessaoEmpresa sessao(con.sessao->servidor_, empresa);
  qv::datamodel::RegistraMapeamento();
  const std::string e = std::to_string(empresa);
  qvtest::ownerSql(*env, qvnettest::InsereRede(empresa));
  const auto pessoa = qvtest::ownerSql(*env, "INSERT INTO pessoa (pes_ds_nome, pes_cd_codigo_externo, pes_cd_rede, "
                                             "pes_cd_empresa, pes_fl_cliente) VALUES ('BRUNO', 1, " + e + ", " + e +
                                             ", 'S') RETURNING pes_cd_pessoa")[0][0];
  // "<?xml version="1.0"?><CFe>Pão</CFe>": plain, and as Base64 of its UTF-8 bytes.
  const std::string texto = "<?xml version=\"1.0\"?><CFe>P\xC3\xA3o</CFe>";
  const std::string base64 = "PD94bWwgdmVyc2lvbj0iMS4wIj8+PENGZT5Qw6NvPC9DRmU+";
  // Keys of this company's own: the table's key is the CF-e's identifier, whatever the company.
  auto codigo = [&](int n) {
    const std::string s = std::to_string(empresa * 100 + n);
    return "CFe35240611222333000181599" + std::string(21 - s.size(), '0') + s;
  };
  struct Linha {
    std::string codigo;
    int numero;
    const char* status;
    std::string destinatario, xml;
  } linhas[] = {{codigo(11), 11, "A", pessoa, base64}, {codigo(12), 12, "C", "0", texto}};
  for (const auto& l : linhas) {
    qv::core::TClasseBase c("TCFe");
    c.SetCampo("CODIGO", Variant(l.codigo));
    c.SetCampo("CODEMPRESA", Variant(empresa));
    c.SetCampo("NUMERO", Variant(l.numero));
    c.SetCampo("SERIENOTA", Variant(1));
    c.SetCampo("STATUS", Variant(l.status));
    c.SetCampo("CODDESTINATARIO", Variant(std::stoll(l.destinatario)));
    c.SetCampo("DATAHORAEMISSAO", Variant(qv::data::DateTime(qv::data::Date(2024, 6, 11), qv::data::Time(23, 30))));
    c.SetCampo("TOTALNOTA", Variant(qv::data::Currency::FromDouble(12.34)));
    c.SetCampo("CHAVEACESSO", Variant(l.codigo.substr(3)));
    c.SetCampo("XML", Variant(l.xml));
    c.Insere();
  }
  qv::data::DataSet ds;
  con.dao->SQLOpenExecute("SELECT codigo, numero, serienota, nomedestinatario, datahoraemissao, totalnota, status, "
                          "chaveacesso, xmlnota FROM pesquisa_cfe(" + e + ")",
                          ds, "Teste");
  std::string lista;
  for (ds.First(); !ds.Eof(); ds.Next())
    lista += ds.Fields(0).AsString().substr(0, 3) + "|" + ds.Fields(1).AsString() + "|" + ds.Fields(3).AsString() + "|" +
             ds.Fields(4).AsDate().ToString() + "|" + ds.Fields(6).AsString() + "|" + ds.Fields(8).AsString() + ";";
  EXPECT_EQ(lista, "CFe|11|BRUNO|11/06/2024|A|" + texto + ";CFe|12||11/06/2024|C|" + texto + ";");
  // The stored-XML read over the same rows: the Base64 one decoded.
  qv::reports::TConsulta q;
  EXPECT_EQ(q.GetXMLCFe(linhas[0].codigo, false)->Valor().AsString(), texto);
  EXPECT_EQ(q.GetXMLCFe(linhas[1].codigo, false)->Valor().AsString(), texto);
  TDAOConexao::SetInstancia(nullptr);
}

}  // namespace
