/*
 * Fixes what the answer records hold when new and after Clear(): which fields are reset, to which
 * value, and which are kept. The answers can be reused from one operation to the next, so a field
 * that Clear() leaves alone carries its old value until it is written again. Several defaults
 * differ between a new record and a cleared one. The lists own their items, and the request
 * records held inside some answers are replaced or kept depending on the answer type.
 */
#include "nfse/provider/core/NFSeRespostas.h"

#include <gtest/gtest.h>

#include <memory>

namespace nfsex_respostas_test {

using namespace nfse::provider;

TEST(TNFSeEventoCollection, NewAnexaUmItemVazio) {
  TNFSeEmiteResponse r;
  TNFSeEventoCollectionItem& e = r.Erros.New();
  EXPECT_EQ(e.Codigo, "");
  EXPECT_EQ(e.Descricao, "");
  EXPECT_EQ(e.Correcao, "");
  EXPECT_EQ(r.Erros.Count(), 1);
  // The item already belongs to the list. Writing through the returned reference changes the
  // stored item, not a copy.
  e.Codigo = "X999";
  EXPECT_EQ(r.Erros[0].Codigo, "X999");

  auto proprio = std::make_unique<TNFSeEventoCollectionItem>();
  proprio->Codigo = "E1";
  // Add takes ownership and returns the index of the new item. Insert at 0 then moves E1 to
  // position 1.
  EXPECT_EQ(r.Alertas.Add(std::move(proprio)), 0);
  auto primeiro = std::make_unique<TNFSeEventoCollectionItem>();
  primeiro->Codigo = "E0";
  r.Alertas.Insert(0, std::move(primeiro));
  EXPECT_EQ(r.Alertas[0].Codigo, "E0");
  EXPECT_EQ(r.Alertas[1].Codigo, "E1");
}

TEST(TNFSeWebserviceResponse, ClearEsvaziaListasETextos) {
  TNFSeConsultaSituacaoResponse r;
  r.Sucesso = true;
  r.Protocolo = "123";
  // The sent XML is kept in ArquivoEnvio, so the accessor and the field show the same text, and
  // clearing has to empty both views.
  r.SetXmlEnvio("<a/>");
  r.Erros.New();
  r.Alertas.New();
  r.Resumos.New();
  r.tpEvento = teBloqueioPorOficio;
  r.DataCanc = 45000;
  r.CodigoVerificacao = "CV";
  EXPECT_EQ(r.ArquivoEnvio, "<a/>");
  r.Clear();
  EXPECT_FALSE(r.Sucesso);
  EXPECT_EQ(r.Protocolo, "");
  EXPECT_EQ(r.XmlEnvio(), "");
  EXPECT_EQ(r.Erros.Count() + r.Alertas.Count() + r.Resumos.Count(), 0);
  // The general reset value is teCancelamento. Only the event query answer goes back to teNenhum.
  EXPECT_EQ(r.tpEvento, teCancelamento);
  // Left for the pipelines to write afresh.
  EXPECT_EQ(r.DataCanc, 45000);
  EXPECT_EQ(r.CodigoVerificacao, "CV");
}

TEST(TNFSeCancelaNFSeResponse, ClearTrocaOPedido) {
  TNFSeCancelaNFSeResponse r;
  // Clear() puts a new request object in place of the old one, so a pointer or reference taken
  // earlier has to be fetched again. This one is only compared afterwards, never dereferenced.
  const TInfCancelamento* antes = &*r.InfCancelamento;
  r.InfCancelamento->NumeroNFSe = "10";
  r.RetCancelamento->NotasCanceladas.New();
  r.CodigoVerificacao = "proprio";
  r.Clear();
  EXPECT_NE(&*r.InfCancelamento, antes);
  EXPECT_EQ(r.InfCancelamento->NumeroNFSe, "");
  EXPECT_EQ(r.RetCancelamento->NotasCanceladas.Count(), 0);
  EXPECT_EQ(r.CodigoVerificacao, "proprio");

  TNFSeSubstituiNFSeResponse s;
  s.NumNotaSubstituida = "9";
  s.InfCancelamento->NumeroNFSe = "8";
  s.Clear();
  EXPECT_EQ(s.InfCancelamento->NumeroNFSe, "");
  // The number of the replaced note is outside the request record and survives Clear().
  EXPECT_EQ(s.NumNotaSubstituida, "9");
}

TEST(TNFSeCancelamento, CanceladaPedeDataEMotivo) {
  TNFSeCancelamento c;
  EXPECT_FALSE(c.Cancelada());
  c.DataHora = 45000;
  // A reason made of blanks counts as missing, even with a date set. Date and reason are both
  // required, as the last step shows by removing the date again.
  c.Motivo = "   ";
  EXPECT_FALSE(c.Cancelada());
  c.Motivo = "Erro";
  EXPECT_TRUE(c.Cancelada());
  c.DataHora = 0;
  EXPECT_FALSE(c.Cancelada());
}

TEST(Respostas, ValoresDeNovasEDepoisDoClear) {
  TNFSeConsultarDFeResponse dfe;
  EXPECT_EQ(dfe.NSU, 0);
  dfe.Clear();
  // A new record starts at 0 but a cleared one holds -1, so the two states are not
  // interchangeable.
  EXPECT_EQ(dfe.NSU, -1);

  TNFSeEmiteResponse emite;
  EXPECT_EQ(emite.ModoEnvio, meAutomatico);
  emite.Clear();
  // The sending mode also differs: automatic when new, asynchronous batch once cleared.
  EXPECT_EQ(emite.ModoEnvio, meLoteAssincrono);

  TNFSeConsultarEventoResponse evento;
  evento.Clear();
  EXPECT_EQ(evento.tpEvento, teNenhum);

  TNFSeConsultarParamResponse param;
  param.Parametros = {"a", "b"};
  param.Clear();
  EXPECT_EQ(param.tpParamMunic, pmConvenio);
  EXPECT_TRUE(param.Parametros.empty());

  // The query answers start with their request records and their methods.
  TNFSeConsultaNFSeResponse consulta;
  EXPECT_EQ(consulta.Metodo, tmConsultarNFSe);
  EXPECT_EQ(consulta.InfConsultaNFSe->Pagina, 1);
  consulta.InfConsultaNFSe->Pagina = 5;
  // Clear() has to undo the change of method as well, or the next query would still be treated as
  // a range query.
  consulta.Metodo = tmConsultarNFSePorFaixa;
  consulta.Clear();
  EXPECT_EQ(consulta.InfConsultaNFSe->Pagina, 1);
  EXPECT_EQ(consulta.Metodo, tmConsultarNFSe);
  TNFSeConsultaLinkNFSeResponse link;
  EXPECT_EQ(link.Metodo, tmConsultarLinkNFSe);
  EXPECT_EQ(link.InfConsultaLinkNFSe->Pagina, 0);

  TNFSeConsultaNFSeporRpsResponse porRps;
  porRps.Cancelamento->Motivo = "x";
  porRps.NumeroRps = "1";
  // The derived answer declares a NumeroRps that hides the one in its base. They are two separate
  // fields, and clearing just one would leave the other with old data.
  porRps.TNFSeWebserviceResponse::NumeroRps = "base";
  porRps.Clear();
  EXPECT_EQ(porRps.Cancelamento->Motivo, "");
  EXPECT_EQ(porRps.NumeroRps, "");
  EXPECT_EQ(porRps.TNFSeWebserviceResponse::NumeroRps, "");

  TNFSeEnviarEventoResponse enviar;
  enviar.InfEvento.pedRegEvento.xMotivo = "fica";
  enviar.Token = "t";
  enviar.Clear();
  // The event request stays while the answer's own fields are emptied, so the caller's data is
  // still there after Clear().
  EXPECT_EQ(enviar.InfEvento.pedRegEvento.xMotivo, "fica");
  EXPECT_EQ(enviar.Token, "");

  TNFSeParamsResponse params;
  params.Prefixo = "ns2";
  params.CodigoVerificacao = "x";
  params.Clear();
  // The joined text is empty only if both fields are.
  EXPECT_EQ(params.Prefixo + params.CodigoVerificacao, "");
}

}  // namespace nfsex_respostas_test
