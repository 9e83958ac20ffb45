// The event frame on a kind of its own: Ids at both widths, answers matched to the events sent,
// and a processed event put together from a signed message that xmlsec1 still verifies.
#include "engines/core/dfe/DfeEvent.h"

#include "engines/core/dfe/DfeKind.h"
#include "engines/core/dfe/tests/KindDeTeste.h"
#include "engines/core/ssl/DFeSSL.h"
#include "engines/core/ssl/tests/TestCertificado.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

namespace eventos {

constexpr const dfe::DfeKind& EventoKind = kindteste::TesteKind;

const std::string kChaveEvento = "35240411222333000181910010000000011123456780";

// Runs a shell command with its output dropped and returns its exit code, or -1 when it did not
// end by a normal exit, for example when a signal killed it.
int Executar(const std::string& cmd) {
  const int r = std::system((cmd + " >/dev/null 2>&1").c_str());
  return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
}

}  // namespace eventos

using namespace eventos;

TEST(DfeEvent, IdsAtBothWidths) {
  // The "TSTe" prefix of the document's Id is dropped before the key is used. The length is 2 for
  // "ID", 6 for the type, 44 for the key and 2 for the sequence, 54 in all. From 2.00 on this kind
  // writes the sequence with three digits, which makes 55.
  EXPECT_EQ(dfe::DfeEventId(EventoKind, 1.00, "110110", "TSTe" + kChaveEvento, 1), "ID110110" + kChaveEvento + "01");
  EXPECT_EQ(dfe::DfeEventId(EventoKind, 1.00, "110110", kChaveEvento, 1).size(), 54u);
  EXPECT_EQ(dfe::DfeEventId(EventoKind, 2.00, "110110", kChaveEvento, 1), "ID110110" + kChaveEvento + "001");
  EXPECT_EQ(dfe::DfeEventId(EventoKind, 2.00, "110110", kChaveEvento, 1).size(), 55u);
  // The published vectors of the CT-e and the MDF-e.
  EXPECT_EQ(dfe::DfeEventId(dfe::CTeKind, 3.00, "110110", "35240411222333000181570010000000011123456786", 1),
            "ID1101103524041122233300018157001000000001112345678601");
  EXPECT_EQ(dfe::DfeEventId(dfe::CTeKind, 4.00, "110110", "35240411222333000181570010000000011123456786", 1),
            "ID11011035240411222333000181570010000000011123456786001");
  EXPECT_EQ(dfe::DfeEventId(dfe::MDFeKind, 3.00, "110111", "35240411222333000181580010000000011123456780", 1),
            "ID1101113524041122233300018158001000000001112345678001");
}

TEST(DfeEvent, AnswersGoToTheEventsTheyName) {
  // Two events on one key answered out of order, the second without an Id: each gets its own.
  const std::vector<dfe::DfeEventRef> enviados = {
      {"ID110110" + kChaveEvento + "01", kChaveEvento, 1, 1}, {"ID110110" + kChaveEvento + "02", kChaveEvento, 1, 2},
      {"ID110111" + kChaveEvento + "01", kChaveEvento, 2, 1}};
  const std::vector<dfe::DfeEventRef> respostas = {
      {"", kChaveEvento, 1, 2}, {"ID110110" + kChaveEvento + "01", kChaveEvento, 1, 1}, {"", "outra", 2, 1}};
  // The first answer has no Id and is matched by its key and numbers; the second is matched by its
  // Id. The third has the same last two values as the third event, but its key is "outra", so it
  // gives -1 and is not given to the nearest event.
  EXPECT_EQ(dfe::DfeEventAnswerMatch(enviados, respostas), (std::vector<int>{1, 0, -1}));
}

TEST(DfeEvent, ProcessedEventFromTheAnswerVerifies) {
  // The signature is checked by an outside program, so that signing and checking do not share the
  // same code. Without the program the test is skipped, not failed.
  if (Executar("command -v xmlsec1") != 0) GTEST_SKIP() << "xmlsec1 is not installed (scripts/setup installs it)";
  const auto& cert = ssltest::Padrao();
  dfe::TDFeSSL ssl;
  ssl.SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  ssl.SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  ssl.SetDadosPFX(cert.pfx);
  ssl.SetSenha(cert.senha);

  const std::string id = dfe::DfeEventId(EventoKind, 2.00, "110110", kChaveEvento, 1);
  const std::string evento = "<eventoTSTe xmlns=\"urn:quorvane:teste\" versao=\"2.00\"><infEvento Id=\"" + id +
                             "\"><chTSTe>" + kChaveEvento + "</chTSTe><tpEvento>110110</tpEvento><nSeqEvento>1</nSeqEvento>"
                             "<xCorrecao>Peso &amp; volume &lt;corrigidos&gt;</xCorrecao></infEvento></eventoTSTe>";
  // The signature covers infEvento, found through its Id, and not the whole eventoTSTe. That
  // leaves room to change the outer element when the event is wrapped.
  const std::string assinado = ssl.Assinar(evento, "eventoTSTe", "infEvento");
  const std::string resposta =
      "<retEventoTSTe versao=\"2.00\"><infEvento Id=\"ID135240000000001\"><tpAmb>2</tpAmb><cStat>135</cStat>"
      "<xMotivo>Evento registrado &amp; vinculado</xMotivo><chTSTe>" + kChaveEvento + "</chTSTe></infEvento></retEventoTSTe>";
  const std::string proc = dfe::ProcEventoBuilder::Montar(EventoKind, "2.00", assinado, 0, resposta, 0);
  // The namespace now stands on the wrapper and is gone from eventoTSTe. infEvento still inherits
  // the same one, so its canonical form, and with it the digest, does not change. A wrapper
  // without that xmlns would break the signature.
  EXPECT_TRUE(proc.starts_with("<procEventoTSTe versao=\"2.00\" xmlns=\"urn:quorvane:teste\"><eventoTSTe versao=\"2.00\">"));
  EXPECT_NE(proc.find("<retEventoTSTe versao=\"2.00\"><infEvento Id=\"ID135240000000001\">"), std::string::npos);

  const std::string pasta = ssltest::PastaTemp() + "/dfe-evento";
  ssltest::GravarArquivo(pasta + "/cert.pem", cert.certPem);
  ssltest::GravarArquivo(pasta + "/proc.xml", proc);
  // The file has no DTD to declare Id as an identifier, so xmlsec1 has to be told that it is one
  // on infEvento; otherwise the signature's reference finds nothing. The event and the answer both
  // have an infEvento, so their Ids must differ. The test certificate is passed as the trusted
  // one.
  const std::string verificar = "xmlsec1 --verify --trusted-pem " + pasta + "/cert.pem --id-attr:Id infEvento ";
  EXPECT_EQ(Executar(verificar + pasta + "/proc.xml"), 0) << proc;
  std::string alterado = proc;
  // Replaces the 14 characters of "<nSeqEvento>1<", which occur only in the signed event. One
  // digit changed inside infEvento is enough for the digest to differ, and it shows that the
  // success above comes from a real check.
  alterado.replace(alterado.find("<nSeqEvento>1<"), 14, "<nSeqEvento>2<");
  ssltest::GravarArquivo(pasta + "/alterado.xml", alterado);
  EXPECT_NE(Executar(verificar + pasta + "/alterado.xml"), 0);
}
