// The readers of the municipality's replies, over small fixture replies: the returned notes with the
// batch data they share, the messages in reply order with SOAP faults, and the systems' own shapes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/core/DFeDateTime.h"
#include "nfse/classic/RetornoNFSe.h"

namespace classic_retorno_test {

using namespace nfse::classic;

// Builds one note whose own number and RPS number are set apart, so a test can tell which of the
// two a reader picked up. The Id and the verification code derive from the note number: Nota(153,
// 13) has Id N153, code CV153 and RPS 13. The text in extra goes right after the emission date.
std::string Nota(int numero, int rps, const std::string& extra = {}) {
  const std::string n = std::to_string(numero);
  return "<Nfse versao=\"2.02\"><InfNfse Id=\"N" + n + "\"><Numero>" + n + "</Numero><CodigoVerificacao>CV" + n +
         "</CodigoVerificacao><DataEmissao>2024-05-11T09:30:00</DataEmissao>" + extra +
         "<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico><Rps><IdentificacaoRps><Numero>" +
         std::to_string(rps) +
         "</Numero><Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps><DataEmissao>2024-05-11</DataEmissao></Rps>"
         "<Servico><Valores><ValorServicos>100.00</ValorServicos></Valores><ItemListaServico>07.02</ItemListaServico>"
         "<Discriminacao>Pintura</Discriminacao><CodigoMunicipio>4314902</CodigoMunicipio></Servico>"
         "</InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico></InfNfse></Nfse>";
}

std::string Comp(int numero, int rps) { return "<CompNfse>" + Nota(numero, rps) + "</CompNfse>"; }

// Flattens each message to "code|message|correction", so one comparison covers content, count and
// order. An empty part keeps its separator: a message with no correction reads "E2|Dois|".
std::vector<std::string> Codigos(const TMsgRetornoLista& l) {
  std::vector<std::string> r;
  for (const auto& m : l) r.push_back(m.Codigo + "|" + m.Mensagem + "|" + m.Correcao);
  return r;
}

// The reply text and the provider must be in place before LerXml, since the reading depends on
// both. Its result is dropped here; tests that check it set up the reader themselves.
TRetornoNFSe Ler(const std::string& xml, TnfseProvedor p = proWebISSv2) {
  TRetornoNFSe r;
  r.Leitor.Arquivo = xml;
  r.Provedor = p;
  r.LerXml();
  return r;
}

TEST(TRetornoNFSe, NotasEDadosDoLote) {
  {
    SCOPED_TRACE("consulta de lote com duas notas");
    const TRetornoNFSe r = Ler("<ConsultarLoteRpsResposta><NumeroLote>7</NumeroLote><Protocolo>P9</Protocolo>"
                               "<Situacao>4</Situacao><ListaNfse>" + Comp(150, 10) + Comp(151, 11) +
                               "</ListaNfse></ConsultarLoteRpsResposta>");
    // ASSERT rather than EXPECT, because the loop below indexes the list and must not run on a
    // shorter one.
    ASSERT_EQ(r.ListaNFSe.CompNFSe.size(), 2u);
    for (int i = 0; i < 2; ++i) {
      const TNFSe& n = r.ListaNFSe.CompNFSe[static_cast<std::size_t>(i)]->NFSe;
      // Note 150 must come with RPS 10 and note 151 with RPS 11; a reader that mixed fields of
      // neighbouring notes would fail here. The batch number and protocol stand outside the notes
      // in the reply and are copied into both.
      EXPECT_EQ(n.Numero, std::to_string(150 + i));
      EXPECT_EQ(n.IdentificacaoRps.Numero, std::to_string(10 + i));
      EXPECT_EQ(n.NumeroLote, "7");
      EXPECT_EQ(n.Protocolo, "P9");
      // rfind with position 0 tests for a prefix: it returns 0 only when the text starts with the
      // given string.
      EXPECT_EQ(n.XML.rfind("<Nfse versao", 0), 0u) << "the note without its CompNfse tags";
    }
  }
  {
    SCOPED_TRACE("sem protocolo nem lote");
    const TRetornoNFSe r = Ler("<ConsultarLoteRpsResposta><ListaNfse>" + Comp(150, 10) + Comp(151, 11) +
                               "</ListaNfse></ConsultarLoteRpsResposta>");
    // A missing protocol reads as "0", not as empty text, and the notes receive that same "0". The
    // batch number gets no such default.
    EXPECT_EQ(r.Protocolo, "0");
    ASSERT_EQ(r.ListaNFSe.CompNFSe.size(), 2u);
    for (const auto& i : r.ListaNFSe.CompNFSe) {
      EXPECT_EQ(i->NFSe.Protocolo, "0");
      EXPECT_TRUE(i->NFSe.NumeroLote.empty()) << "each note's own batch number, none here";
    }
  }
  {
    SCOPED_TRACE("geração sem situação");
    const TRetornoNFSe r = Ler("<GerarNfseResposta><ListaNfse>" + Comp(152, 12) + "</ListaNfse></GerarNfseResposta>");
    // The reply has no Situacao, yet the reader reports "4", and the note gets the same value as
    // the reply.
    EXPECT_EQ(r.Situacao, "4");
    ASSERT_EQ(r.ListaNFSe.CompNFSe.size(), 1u);
    EXPECT_EQ(r.ListaNFSe.CompNFSe[0]->NFSe.Situacao, "4");
  }
  {
    SCOPED_TRACE("tcCompNfse em volta de CompNfse");
    // The two tag names nest around a single note, so a reader that counted both would return it
    // twice.
    const TRetornoNFSe r = Ler("<ConsultarLoteRpsResposta><ListaNfse><tcCompNfse>" + Comp(153, 13) +
                               "</tcCompNfse></ListaNfse></ConsultarLoteRpsResposta>");
    ASSERT_EQ(r.ListaNFSe.CompNFSe.size(), 1u);
    EXPECT_EQ(r.ListaNFSe.CompNFSe[0]->NFSe.Numero, "153");
    // The stored XML must equal the Nfse element character for character, with both wrappers gone.
    EXPECT_EQ(r.ListaNFSe.CompNFSe[0]->NFSe.XML, Nota(153, 13));
  }
}

TEST(TRetornoNFSe, MensagensNaOrdemDaResposta) {
  const std::string falha =
      "<Fault><faultcode>soap:Server</faultcode><faultstring>Falhou</faultstring><detail>x</detail></Fault>";
  // The two list tags differ only in letter case, and both must be recognised.
  for (const char* lista : {"ListaMensagemRetorno", "Listamensagemretorno"}) {
    SCOPED_TRACE(lista);
    const TRetornoNFSe r = Ler(std::string("<Envelope><Body><ConsultarLoteRpsResposta><") + lista +
                               "><MensagemRetorno><Codigo>E1</Codigo><Mensagem>Um</Mensagem><Correcao>C1</Correcao>"
                               "</MensagemRetorno><MensagemRetorno><Codigo>E2</Codigo><Mensagem>Dois</Mensagem>"
                               "</MensagemRetorno></" + lista + "></ConsultarLoteRpsResposta>" + falha +
                               "</Body></Envelope>");
    // The fault comes after the listed messages because that is its place in the reply. Its detail
    // "x" does not become the correction here, unlike in the TretEnvLote reader, and E2 must not
    // inherit the correction C1 from the message before it.
    EXPECT_EQ(Codigos(r.ListaNFSe.MsgRetorno),
              (std::vector<std::string>{"E1|Um|C1", "E2|Dois|", "soap:Server|Falhou|"}));
    EXPECT_TRUE(r.ListaNFSe.CompNFSe.empty());
  }
}

// These replies carry no ABRASF note, yet the results land in the same ListaNFSe, as messages, as
// a note entry, or as both.
TEST(TRetornoNFSe, PassosDosSistemasSemDocumentoDeNota) {
  {
    SCOPED_TRACE("Governa");
    TRetornoNFSe r;
    r.Leitor.Arquivo = "<RetornoConsultaNotaCancelada><InfRetConsultaNotCan><SitCan>S</SitCan><DatCan>12/05/2024"
                       "</DatCan></InfRetConsultaNotCan></RetornoConsultaNotaCancelada>";
    r.Provedor = proGoverna;
    EXPECT_TRUE(r.LerXml());
    // The flag S and the date each become a message without a code, so a code cannot be expected
    // on every message.
    EXPECT_EQ(Codigos(r.ListaNFSe.MsgRetorno),
              (std::vector<std::string>{"|Nota cancelada!|", "|Data de Cancelamento: 12/05/2024|"}));
    ASSERT_EQ(r.ListaNFSe.CompNFSe.size(), 1u);
    // The reply's 12/05/2024 stays in the message text; the note's receipt date is today's, with
    // no time.
    EXPECT_EQ(r.ListaNFSe.CompNFSe[0]->NFSe.dhRecebimento, dfe::DatePart(dfe::Agora()));
  }
  {
    SCOPED_TRACE("São Paulo: uma chave sem alerta");
    TRetornoNFSe r;
    r.Leitor.Arquivo = "<RetornoConsulta><Cabecalho><Sucesso>true</Sucesso></Cabecalho><ChaveNFeRPS><ChaveNFe>"
                       "<InscricaoPrestador>12345</InscricaoPrestador><NumeroNFe>150</NumeroNFe><CodigoVerificacao>CV"
                       "</CodigoVerificacao></ChaveNFe></ChaveNFeRPS></RetornoConsulta>";
    r.Provedor = proSP;
    r.LerXml();
    ASSERT_EQ(r.ListaNFSe.MsgRetorno.size(), 1u);
    const TMsgRetornoNFSe& m = r.ListaNFSe.MsgRetorno[0];
    // The entry exists just to carry the key, with code and message empty. A list that is not
    // empty therefore does not by itself mean that the system reported a problem.
    EXPECT_TRUE(m.Codigo.empty() && m.Mensagem.empty());
    EXPECT_EQ(m.ChaveNFeRPS.Numero, "150");
    EXPECT_EQ(m.ChaveNFeRPS.CodigoVerificacao, "CV");
    EXPECT_EQ(r.ListaNFSe.Sucesso, "true");
  }
  {
    SCOPED_TRACE("GIAP: nota que não existe");
    TRetornoNFSe r;
    r.Leitor.Arquivo = "<consultaResposta><notaExiste>Nao</notaExiste></consultaResposta>";
    r.Provedor = proGiap;
    // A note that does not exist makes LerXml return false, and the reason is still left as a
    // message with code "0".
    EXPECT_FALSE(r.LerXml());
    EXPECT_EQ(Codigos(r.ListaNFSe.MsgRetorno), std::vector<std::string>{"0|Nota Não Existe|"});
  }
  {
    SCOPED_TRACE("SigISS: resultado 1");
    TRetornoNFSe r;
    // There is no note document here: the entry is made from the number and the print link alone.
    r.Leitor.Arquivo = "<RetornoNota><Resultado>1</Resultado><Nota>88</Nota><LinkImpressao>http://x/88"
                       "</LinkImpressao></RetornoNota>";
    r.Provedor = proSigIss;
    r.LerXml();
    ASSERT_EQ(r.ListaNFSe.CompNFSe.size(), 1u);
    EXPECT_EQ(r.ListaNFSe.CompNFSe[0]->NFSe.Numero, "88");
    EXPECT_EQ(r.ListaNFSe.CompNFSe[0]->NFSe.Link, "http://x/88");
  }
}

// Runs the batch receipt reader and returns its InfRec by value, because the reader itself ends
// with this function. Callers that care whether the reading succeeded pass ok; the others can
// leave it out.
TInfRec Recibo(const std::string& xml, TnfseProvedor p, bool* ok = nullptr) {
  TretEnvLote r;
  r.Leitor.Arquivo = xml;
  r.Provedor = p;
  const bool lido = r.LerXml();
  if (ok) *ok = lido;
  return r.InfRec;
}

// Compares messages alone, so each row shows how one reply shape maps to code, message and
// correction, and in which order.
TEST(TretEnvLote, RecibosDoEnvio) {
  struct Caso {
    const char* nome;
    TnfseProvedor provedor;
    std::string xml;
    std::vector<std::string> mensagens;
  };
  // For a SOAP 1.1 fault the detail becomes the correction. For SOAP 1.2 the expected text keeps
  // the inner Value and Text tags, since the content of Code and Reason is taken as it stands. For
  // Infisc the code is the number after "Error-", so "Error-123 Lote duplicado" gives 123 while
  // the message keeps the full text. Without that marker the code is empty, and the CNPJ and DATA
  // labels are added even when the reply has neither value.
  const Caso casos[] = {
      {"falha SOAP 1.1", proGINFES,
       "<Envelope><Body><Fault><faultcode>soap:Client</faultcode><faultstring>Lote invalido</faultstring>"
       "<detail>sem RPS</detail></Fault></Body></Envelope>",
       {"soap:Client|Lote invalido|sem RPS"}},
      {"falha SOAP 1.2", proWebISSv2,
       "<Envelope><Body><Fault><Code><Value>env:Receiver</Value></Code><Reason><Text>Fora</Text></Reason>"
       "</Fault></Body></Envelope>",
       {"<Value>env:Receiver</Value>|<Text>Fora</Text>|"}},
      {"ABRASF: MensagemRetorno antes de Erro", proWebISSv2,
       "<EnviarLoteRpsResposta><MensagemRetorno><Codigo>E10</Codigo><Mensagem>RPS</Mensagem></MensagemRetorno>"
       "<Erro><ErroID>9</ErroID><ErroMensagem>Geral</ErroMensagem></Erro></EnviarLoteRpsResposta>",
       {"E10|RPS|", "9|Geral|"}},
      {"Equiplano: erros antes dos alertas", proEquiplano,
       "<enviarLoteRpsResposta><mensagemRetorno><listaErros><erro><cdMensagem>E1</cdMensagem><dsMensagem>a"
       "</dsMensagem></erro><erro><cdMensagem>E2</cdMensagem><dsMensagem>b</dsMensagem></erro></listaErros>"
       "<listaAlertas><alerta><cdMensagem>A1</cdMensagem><dsMensagem>c</dsMensagem></alerta><alerta><cdMensagem>A2"
       "</cdMensagem><dsMensagem>d</dsMensagem><dsCorrecao>e</dsCorrecao></alerta></listaAlertas></mensagemRetorno>"
       "</enviarLoteRpsResposta>",
       {"E1|a|", "E2|b|", "A1|c|", "A2|d|e"}},
      {"Infisc: Error-123", proInfisc,
       "<confirmaLote><sit>200</sit><mot>Error-123 Lote duplicado</mot><CNPJ>11222333000181</CNPJ>"
       "<dhRecbto>2024-05-11T09:20:00</dhRecbto></confirmaLote>",
       {"123|Error-123 Lote duplicado CNPJ 11222333000181 DATA 2024-05-11T09:20:00|"}},
      {"Infisc: motivo sem Error", proInfisc,
       "<confirmaLote><sit>200</sit><mot>Lote duplicado</mot></confirmaLote>", {"|Lote duplicado CNPJ  DATA |"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    EXPECT_EQ(Codigos(Recibo(caso.xml, caso.provedor).MsgRetorno), caso.mensagens);
  }
}

// Here the protocol is checked along with the messages, because several of these systems have no
// plain protocol field or have rules that blank it.
TEST(TretEnvLote, RecibosDeLayoutProprio) {
  struct Caso {
    const char* nome;
    TnfseProvedor provedor;
    std::string xml;
    std::vector<std::string> mensagens;
    // Empty text means that no protocol may be reported, even where the reply holds a Protocolo
    // tag.
    const char* protocolo;
  };
  // The DSF reply has no Protocolo, so its batch number 31 serves as one. For Friburgo an error
  // discards P7, and for NFSe Brasil the sentence saying that no number was generated must not
  // pass as a protocol. GIAP reports the status 200 as the protocol, but leaves it empty for 400.
  // Its message attribute is split at the colon, and the blank after the colon stays in the
  // correction: " informe o CPF". For IPM the raw error text is replaced by a fixed message with
  // code 00002.
  const Caso casos[] = {
      {"DSF: três alertas lado a lado", proIssDSF,
       "<RetornoEnvioLoteRPS><Cabecalho><Sucesso>true</Sucesso><NumeroLote>31</NumeroLote><DataEnvioLote>"
       "2024-05-11T09:20:00</DataEnvioLote></Cabecalho><Alertas><Alerta><Codigo>1</Codigo><Descricao>a</Descricao>"
       "</Alerta><Alerta><Codigo>2</Codigo><Descricao>b</Descricao></Alerta><Alerta><Codigo>3</Codigo><Descricao>c"
       "</Descricao></Alerta></Alertas></RetornoEnvioLoteRPS>",
       {"1|a|", "2|b|", "3|c|"}, "31"},
      {"Friburgo: um erro apaga o protocolo", proFriburgo,
       "<EnviarLoteRpsResposta><Protocolo>P7</Protocolo><Erro><ErroID>E5</ErroID><ErroMensagem>Falhou</ErroMensagem>"
       "</Erro></EnviarLoteRpsResposta>",
       {"E5|Falhou|"}, ""},
      {"NFSe Brasil: protocolo não gerado, em minúsculas", proNFSeBrasil,
       "<RespostaLoteRps><Sucesso>false</Sucesso><Protocolo>nao foi gerado numero de protocolo para essa transacao."
       "</Protocolo><erros><erro>CNPJ invalido</erro></erros></RespostaLoteRps>",
       {"|CNPJ invalido\r|"}, ""},
      {"Governa: OK! não é mensagem", proGoverna,
       "<RetornoLoteRps><DesOco>OK!</DesOco><DesOco>RPS 10 recusado</DesOco><InfRetRps><FlgRet>F</FlgRet>"
       "</InfRetRps></RetornoLoteRps>",
       {"|RPS 10 recusado|"}, ""},
      {"CONAM: arquivo aceito", proCONAM,
       "<Sdt_processarpsout><Id>Arquivo Aceito</Id><Protocolo>991</Protocolo><Messages><Message><Id>M1</Id>"
       "<Description>Aviso</Description></Message></Messages></Sdt_processarpsout>",
       {"M1|Aviso|"}, "991"},
      {"GeisWeb", proGeisWeb,
       "<EnviaLoteRpsResposta><Msg><Erro>7</Erro><Status>Lote recusado</Status></Msg></EnviaLoteRpsResposta>",
       {"7|Lote recusado|"}, ""},
      {"GIAP: a nota emitida", proGiap,
       "<nfeResposta><notaFiscal><statusEmissao>200</statusEmissao><numeroNota>55</numeroNota><codigoVerificacao>"
       "X9</codigoVerificacao><numeroRps>15</numeroRps></notaFiscal></nfeResposta>",
       {}, "200"},
      {"GIAP: as mensagens em atributos, a correção após os dois pontos", proGiap,
       "<nfeResposta><notaFiscal><statusEmissao>400</statusEmissao><messages code=\"E1\" message=\"Tomador "
       "invalido: informe o CPF\"/><messages code=\"E2\" message=\"Sem correcao\"/></notaFiscal></nfeResposta>",
       {"E1|Tomador invalido| informe o CPF", "E2|Sem correcao|"}, ""},
      {"IPM: sem retorno, a senha recusada", proIPM,
       "<erro>Nao foi encontrado na tb.dcarq.unico a cidade(codmun) do Usuario: x</erro>",
       {"00002|Usuário e/ou senha informados são inválidos|"}, ""},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    const TInfRec r = Recibo(caso.xml, caso.provedor);
    EXPECT_EQ(Codigos(r.MsgRetorno), caso.mensagens);
    // Checked for the rows with messages too: CONAM returns M1 and still keeps protocol 991, so
    // messages and a protocol can occur together.
    EXPECT_EQ(r.Protocolo, caso.protocolo);
  }
}

// Covers the accepted date shapes, an unreadable date and an empty reply. A date of 0 stands for
// "not set" throughout.
TEST(TretEnvLote, DataDeRecebimento) {
  bool ok = false;
  TInfRec r = Recibo("<EnviarLoteRpsResposta><NumeroLote>5</NumeroLote><DataRecebimento>2024-03-05"
                     "</DataRecebimento><Protocolo>P1</Protocolo></EnviarLoteRpsResposta>",
                     proWebISSv2, &ok);
  EXPECT_TRUE(ok);
  // A date without a time gives midnight of that day.
  EXPECT_EQ(r.DataRecebimento, dfe::EncodeDate(2024, 3, 5));
  r = Recibo("<EnviarLoteRpsResposta><DataRecebimento>2024-03-05T14:30:12</DataRecebimento></EnviarLoteRpsResposta>",
             proWebISSv2);
  EXPECT_EQ(r.DataRecebimento, dfe::EncodeDateTime(2024, 3, 5, 14, 30, 12));

  // Letters where the date goes: the reading stops, what was read stays, no message is invented.
  r = Recibo("<EnviarLoteRpsResposta><NumeroLote>5</NumeroLote><Protocolo>P1</Protocolo>"
             "<DataRecebimento>abcdefghijklmn</DataRecebimento></EnviarLoteRpsResposta>",
             proWebISSv2, &ok);
  // The unreadable date makes LerXml return false, but it does not throw out to the caller.
  EXPECT_FALSE(ok);
  // The batch number and protocol survive because they are stored before the date is converted.
  // Reading the date ahead of them would lose both on such a reply.
  EXPECT_EQ(r.NumeroLote, "5");
  EXPECT_EQ(r.Protocolo, "P1");
  EXPECT_EQ(r.DataRecebimento, 0);
  EXPECT_TRUE(r.MsgRetorno.empty());

  // An empty reply counts as read: the result is true and the fields checked here stay unset. A
  // caller must look at the protocol or the messages to know whether the batch was received.
  r = Recibo("", proABRASFv1, &ok);
  EXPECT_TRUE(ok);
  EXPECT_TRUE(r.Protocolo.empty() && r.MsgRetorno.empty() && r.DataRecebimento == 0);
}

// The reply states Situacao 1 in each case, yet the messages can override it, and the last one
// decides.
TEST(TretSitLote, SituacaoPelasMensagens) {
  // Varies just the code, since that is what the situation depends on.
  auto mensagem = [](const char* codigo) {
    return std::string("<MensagemRetorno><Codigo>") + codigo + "</Codigo><Mensagem>m</Mensagem></MensagemRetorno>";
  };
  struct Caso {
    std::string mensagens;
    const char* situacao;
  };
  // With no messages the reply's own "1" stands. E92 turns it into "2", also with blanks around
  // the code, and other codes turn it into "Erro". For E10 followed by E92 the value goes from "1"
  // to "Erro" and then to "2"; in the reverse order it ends as "Erro".
  const Caso casos[] = {
      {"", "1"},
      {mensagem("E92"), "2"},
      {mensagem(" E92 "), "2"},
      {mensagem("E92") + mensagem("E10"), "Erro"},
      {mensagem("E10") + mensagem("E92"), "2"},
      {mensagem("E10") + mensagem(""), "Erro"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.mensagens);
    TretSitLote r;
    r.Leitor.Arquivo = "<ConsultarSituacaoLoteRpsResposta><NumeroLote>15</NumeroLote><Situacao>1</Situacao>"
                       "<ListaMensagemRetorno>" + caso.mensagens + "</ListaMensagemRetorno>"
                       "</ConsultarSituacaoLoteRpsResposta>";
    r.Provedor = proGINFES;
    // True even where the situation becomes "Erro": the result says that the reply could be read,
    // not that the batch went well.
    EXPECT_TRUE(r.LerXml());
    EXPECT_EQ(r.InfSit.Situacao, caso.situacao);
    EXPECT_EQ(r.InfSit.NumeroLote, "15");
  }
  // No provider is set for this reader. A fault gives "Erro" and its message whether or not the
  // reply has a situation of its own.
  TretSitLote f;
  f.Leitor.Arquivo = "<Envelope><Body><Fault><faultcode>s:Server</faultcode><faultstring>x</faultstring></Fault>"
                     "</Body></Envelope>";
  EXPECT_TRUE(f.LerXml());
  EXPECT_EQ(f.InfSit.Situacao, "Erro");
  EXPECT_EQ(Codigos(f.InfSit.MsgRetorno), std::vector<std::string>{"s:Server|x|"});
}

TEST(TretEnvLote, SaoPauloAlertasEErrosComSuasChaves) {
  // The alerts and the error lie side by side under the root with no list around them, and the
  // batch number sits one level deeper, in InformacoesLote.
  const TInfRec r = Recibo(
      "<RetornoEnvioLoteRPS><Cabecalho><Sucesso>false</Sucesso><InformacoesLote><NumeroLote>0</NumeroLote>"
      "<DataEnvioLote>2024-05-11T09:20:00</DataEnvioLote></InformacoesLote></Cabecalho>"
      "<Alerta><Codigo>201</Codigo><Descricao>Um</Descricao></Alerta><Alerta><Codigo>202</Codigo><Descricao>Dois"
      "</Descricao><ChaveRPS><InscricaoPrestador>12345</InscricaoPrestador><SerieRPS>A</SerieRPS><NumeroRPS>10"
      "</NumeroRPS></ChaveRPS></Alerta><Erro><Codigo>1206</Codigo><Descricao>Tres</Descricao></Erro>"
      "</RetornoEnvioLoteRPS>",
      proSP);
  EXPECT_EQ(Codigos(r.MsgRetorno), (std::vector<std::string>{"201|Um|", "202|Dois|", "1206|Tres|"}));
  // The RPS key belongs to alert 202, the second entry, and must be attached to that message and
  // not to its neighbours.
  EXPECT_EQ(r.MsgRetorno[1].ChaveNFeRPS.NumeroRPS, "10");
  EXPECT_EQ(r.NumeroLote, "0");
  EXPECT_TRUE(r.Protocolo.empty()) << "a batch number 0 is no protocol";
  EXPECT_EQ(r.Sucesso, "false");
}

TEST(TretSitLote, SaoPauloSoOFalseExatoNaoProcessa) {
  // The comparison is case-sensitive: "false" gives "2", while "False" gives "4", the same as
  // "true". Lowercasing the text before comparing would change the second case.
  for (auto [sucesso, situacao] : {std::pair{"false", "2"}, std::pair{"False", "4"}, std::pair{"true", "4"}}) {
    SCOPED_TRACE(sucesso);
    TretSitLote r;
    r.Leitor.Arquivo = std::string("<RetornoInformacoesLote><Cabecalho><Sucesso>") + sucesso +
                       "</Sucesso><InformacoesLote><NumeroLote>77</NumeroLote></InformacoesLote></Cabecalho>"
                       "</RetornoInformacoesLote>";
    r.Provedor = proSP;
    EXPECT_TRUE(r.LerXml());
    EXPECT_EQ(r.InfSit.Situacao, situacao);
    EXPECT_EQ(r.InfSit.InformacoesLote.NumeroLote, "77");
  }
}

// Reads a cancellation reply and hands back its InfCanc by value. The result of LerXml is dropped,
// so these tests judge the reply by the date, the success text and the messages.
TInfCanc Cancelamento(const std::string& xml, TnfseProvedor p) {
  TretCancNFSe r;
  r.Leitor.Arquivo = xml;
  r.Provedor = p;
  r.LerXml();
  return r.InfCanc;
}

// The success text differs by system: GINFES keeps the reply's own word, while proAdm and
// proElotech give "S".
TEST(TretCancNFSe, RespostasDosSistemas) {
  // Success is accepted in capitals and kept as written, so code comparing this field must not
  // expect one spelling.
  TInfCanc c = Cancelamento("<CancelarNfseResposta><Sucesso>TRUE</Sucesso><DataHora>2024-05-12T10:00:00</DataHora>"
                            "<Mensagem>ok</Mensagem></CancelarNfseResposta>",
                            proGINFES);
  EXPECT_EQ(c.DataHora, dfe::EncodeDateTime(2024, 5, 12, 10, 0, 0));
  EXPECT_EQ(c.Sucesso, "TRUE");
  EXPECT_EQ(c.MsgCanc, "ok");
  c = Cancelamento("<CancelarNfseResposta><Sucesso>false</Sucesso><DataHora>2024-05-12T10:00:00</DataHora>"
                   "<MensagemRetorno><Codigo>E1</Codigo><Mensagem>Nota inexistente</Mensagem></MensagemRetorno>"
                   "</CancelarNfseResposta>",
                   proGINFES);
  // The reply carries a DataHora, but with Sucesso false it must not be taken over, as it would
  // make a refused cancellation look dated. Sucesso itself stays empty instead of holding "false".
  EXPECT_EQ(c.DataHora, 0);
  EXPECT_TRUE(c.Sucesso.empty());
  EXPECT_EQ(Codigos(c.MsgRetorno), std::vector<std::string>{"E1|Nota inexistente|"});

  c = Cancelamento("<CancelarNfseEnvioResposta><ListaMensagemRetorno><MensagemRetorno><Codigo>05</Codigo>"
                   "<Mensagem>Nota cancelada com sucesso</Mensagem></MensagemRetorno><MensagemRetorno><Codigo>A1"
                   "</Codigo><Mensagem>Aviso</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                   "</CancelarNfseEnvioResposta>",
                   proAdm);
  // The first entry, 05, reports success through the message list. It turns into "S" and is left
  // out of the messages, so just the A1 warning remains.
  EXPECT_EQ(c.Sucesso, "S");
  EXPECT_EQ(Codigos(c.MsgRetorno), std::vector<std::string>{"A1|Aviso|"});

  // Elotech writes the date as bare digits: 20240512100000 is 2024-05-12 10:00:00. It sends no
  // success tag, so "S" follows from the confirmation, and a message in the same reply does not
  // undo it.
  c = Cancelamento("<CancelarNfseResposta><tcRetCancelamento><NfseCancelamento><ConfirmacaoCancelamento><Pedido>"
                   "<InfPedidoCancelamento><IdentificacaoNfse><Numero>150</Numero></IdentificacaoNfse>"
                   "</InfPedidoCancelamento></Pedido><DataHora>20240512100000</DataHora></ConfirmacaoCancelamento>"
                   "</NfseCancelamento></tcRetCancelamento><ListaMensagemRetorno><MensagemRetorno><Numero>10</Numero>"
                   "<Codigo>L1</Codigo><Mensagem>Lida</Mensagem></MensagemRetorno></ListaMensagemRetorno>"
                   "</CancelarNfseResposta>",
                   proElotech);
  EXPECT_EQ(c.DataHora, dfe::EncodeDateTime(2024, 5, 12, 10, 0, 0));
  EXPECT_EQ(c.Sucesso, "S");
  EXPECT_EQ(c.Pedido.IdentificacaoNfse.Numero, "150");
  // ASSERT guards the index below. The Numero inside the message is the RPS number, not part of
  // the message text.
  ASSERT_EQ(Codigos(c.MsgRetorno), std::vector<std::string>{"L1|Lida|"});
  EXPECT_EQ(c.MsgRetorno[0].IdentificacaoRps.Numero, "10");

  // A fault for any ABRASF system: one message, no date.
  c = Cancelamento("<Envelope><Body><Fault><faultcode>s:Server</faultcode><faultstring>Fora</faultstring></Fault>"
                   "</Body></Envelope>",
                   proWebISSv2);
  EXPECT_EQ(c.DataHora, 0);
  EXPECT_EQ(Codigos(c.MsgRetorno), std::vector<std::string>{"s:Server|Fora|"});
}

// Both the session hash and the messages are read for proEL; another provider must get nothing
// from the same kind of reply.
TEST(TretAbrirSessao, HashEMensagensDoEL) {
  TretAbrirSessao r;
  // "E001 - Primeira" splits into code and message around the dash. "E002" is too short to split
  // and stops the loop, so E003 is not reached although it is well formed.
  r.Leitor.Arquivo = "<abrirSessaoResponse><return>H45H</return><mensagens>E001 - Primeira</mensagens>"
                     "<mensagens>E002</mensagens><mensagens>E003 - Depois</mensagens></abrirSessaoResponse>";
  r.Provedor = proEL;
  EXPECT_TRUE(r.LerXml());
  EXPECT_EQ(r.HashIdent, "H45H");
  EXPECT_EQ(Codigos(r.MsgRetorno), std::vector<std::string>{"E001|Primeira|"}) << "a text too short ends the list";
  TretAbrirSessao outro;
  outro.Leitor.Arquivo = "<abrirSessaoResponse><return>H45H</return></abrirSessaoResponse>";
  outro.Provedor = proWebISSv2;
  // The same return tag is present, but for this provider the reader returns false and leaves the
  // hash empty.
  EXPECT_FALSE(outro.LerXml());
  EXPECT_TRUE(outro.HashIdent.empty());
}

}  // namespace classic_retorno_test

namespace classic_retorno_test {

// The cancellation replies of the systems with layouts of their own: success, its date and the messages in
// the order each system lists them.
TEST(TretCancNFSe, RespostasDeLayoutProprio) {
  // Taken from the clock because the DSF reply below gives no cancellation date.
  const dfe::TDateTime hoje = dfe::DatePart(dfe::Agora());
  TInfCanc c = Cancelamento(
      "<RetornoCancelamentoNFSe><Cabecalho><Sucesso>true</Sucesso></Cabecalho><Alertas><Alerta><Codigo>A1</Codigo>"
      "<Descricao>Um</Descricao></Alerta><Alerta><Codigo>A2</Codigo><Descricao>Dois</Descricao></Alerta></Alertas>"
      "<Erros><Erro><Codigo>E1</Codigo><Descricao>Tres</Descricao></Erro></Erros><NotasCanceladas><Nota>"
      "<InscricaoMunicipalPrestador>12345</InscricaoMunicipalPrestador><NumeroNota>150</NumeroNota>"
      "<CodigoVerificacao>CV</CodigoVerificacao></Nota></NotasCanceladas></RetornoCancelamentoNFSe>",
      proIssDSF);
  EXPECT_EQ(c.DataHora, hoje) << "today's date, no time";
  // Alerts come before errors, and error E1 does not clear the date that the success set.
  EXPECT_EQ(Codigos(c.MsgRetorno), (std::vector<std::string>{"A1|Um|", "A2|Dois|", "E1|Tres|"}));
  ASSERT_EQ(c.NotasCanceladas.size(), 1u);
  EXPECT_EQ(c.NotasCanceladas[0].NumeroNota, "150");

  c = Cancelamento("<RetornoLoteCancelamento><InfRetNotCan><FlgRet>V</FlgRet><DesOco>OK!</DesOco><DesOco>Guia "
                   "vencida</DesOco></InfRetNotCan><InfRetNotCan><FlgRet>F</FlgRet><DesOco>Nota ja cancelada</DesOco>"
                   "<DesOco>Outro motivo</DesOco></InfRetNotCan></RetornoLoteCancelamento>",
                   proGoverna);
  // "OK!" is dropped wherever it stands, and the other DesOco texts become one message apiece,
  // group by group. A group can hold several, as the second one shows.
  EXPECT_EQ(Codigos(c.MsgRetorno),
            (std::vector<std::string>{"|Guia vencida|", "|Nota ja cancelada|", "|Outro motivo|"}));
  // A date is set although the second group has FlgRet F, so a date here does not mean that the
  // whole request was accepted.
  EXPECT_GT(c.DataHora, 0);

  // IPM packs code and text into one tag. Code 00001 means success, and its text goes to MsgCanc
  // with the trailing blank trimmed, not to the message list.
  c = Cancelamento("<retorno><mensagem><codigo>00001 - Nota cancelada </codigo></mensagem></retorno>", proIPM);
  EXPECT_EQ(c.Sucesso, "True");
  EXPECT_EQ(c.MsgCanc, "Nota cancelada");
  c = Cancelamento("<retorno><mensagem><codigo>00077 - Prazo encerrado</codigo></mensagem></retorno>", proIPM);
  // A code other than 00001 gives "False", and the text becomes an ordinary message under that
  // code.
  EXPECT_EQ(c.Sucesso, "False");
  EXPECT_EQ(Codigos(c.MsgRetorno), std::vector<std::string>{"00077|Prazo encerrado|"});

  c = Cancelamento("<RetornoCancelamentoNFe><Cabecalho><Sucesso>false</Sucesso></Cabecalho><Erro><Codigo>1101"
                   "</Codigo><Descricao>Nota ja cancelada</Descricao><ChaveNFe><NumeroNFe>150</NumeroNFe></ChaveNFe>"
                   "</Erro></RetornoCancelamentoNFe>",
                   proSP);
  EXPECT_EQ(c.DataHora, 0);
  ASSERT_EQ(Codigos(c.MsgRetorno), std::vector<std::string>{"1101|Nota ja cancelada|"});
  // The NumeroNFe inside the error's key ends up in ChaveNFeRPS.Numero, which ties the message to
  // its note.
  EXPECT_EQ(c.MsgRetorno[0].ChaveNFeRPS.Numero, "150");

  // Here the number stands before "-Error", so "E12-Error nota inexistente" gives code 12, whereas
  // in the sending receipt it follows the word, as in "Error-123". The date goes into the message
  // as the text received, with its blank between date and time.
  c = Cancelamento("<resCancelaNFSe><sit>200</sit><mot>E12-Error nota inexistente</mot><CNPJ>1</CNPJ>"
                   "<dhRecbto>2024-05-12 10:00:00</dhRecbto><nProt>9</nProt></resCancelaNFSe>",
                   proInfisc);
  EXPECT_EQ(c.Protocolo, "9");
  EXPECT_EQ(Codigos(c.MsgRetorno),
            std::vector<std::string>{"12|E12-Error nota inexistente CNPJ 1 DATA 2024-05-12 10:00:00|"});

  c = Cancelamento("<Sdt_retornocancelanfe><Retorno>true</Retorno><Messages><Message><Id>7</Id><Description>Feito"
                   "</Description></Message></Messages></Sdt_retornocancelanfe>",
                   proCONAM);
  // CONAM's Retorno is copied as it comes, in lowercase, whereas IPM above gives "True".
  EXPECT_EQ(c.Sucesso, "true");
  EXPECT_EQ(Codigos(c.MsgRetorno), std::vector<std::string>{"7|Feito|"});
}

}  // namespace classic_retorno_test
