// Sending NF-e against the local state authority, the local application server and PostgreSQL:
// a generated note becomes authorised with its key, protocol, XML and cloud copy; lost answers,
// duplicates, late authorisations, denials and rejections each end as the authority's code says.
#include "core/data/ClasseDeCima.h"
#include "reports/PapeisConsulta.h"
#include "fiscal/nfe/envio/AtualizaNfeStatus.h"
#include "fiscal/nfe/envio/ConfiguraMotor.h"
#include "fiscal/nfe/envio/EnvioLote.h"
#include "fiscal/nfe/envio/tests/NFeEnvioFixture.h"
#include "fiscal/nfe/registro/EfeitosNFe.h"

#include "app/integracao/Dominio.h"
#include "engines/nfe/NFeWebServices.h"
#include "engines/nfe/NotasFiscais.h"
#include "engines/nfe/MotorNFe.h"
#include "engines/printouts/NFeDANFeRL.h"
#include "core/base/Erros.h"
#include "core/net/Authorization.h"
#include "core/data/Filtro.h"
#include "finance/receber/EfeitosReceberNFe.h"
#include "finance/receber/TituloReceber.h"
#include "tests/support/DestinosHttp.h"

#include <chrono>
#include <filesystem>

using namespace qvenviotest;
using qv::nfe::TNFeUtils;

namespace {

struct EfeitosContados : qv::nfe::IEfeitosNFe {
  std::vector<std::string> transicoes;
  void NaTransicao(qv::nfe::TNFe& n, std::string_view anterior) override {
    transicoes.push_back(std::string(anterior) + ">" + n.GetCampo("STATUS").AsString());
  }
  void NaExclusao(qv::nfe::TNFe&) override {}
};

std::string Texto(const qv::ui::FakeUiService& ui) {
  std::string t;
  for (const auto& b : ui.boxes()) t += b.text.toStdString() + "\n";
  return t;
}

}  // namespace

TEST_F(NFeEnvioTest, AuthorisedNoteKeepsKeyProtocolXmlCloudCopyAndRunsItsEffectsOnce) {
  auto efeitos = std::make_shared<EfeitosContados>();
  qv::nfe::RegistraEfeitosNFe("teste-envio", efeitos);
  auto nfe = NovaNota(2);
  const int envios = Sefaz().sefaz->envios();
  {
    TNFeUtils u(false, false);
    u.Enviar(*nfe, true, false);
  }
  qv::nfe::RemoveEfeitosNFe("teste-envio");
  auto lida = Rele(*nfe);
  EXPECT_EQ(lida->GetCampo("STATUS").AsString(), "A") << Texto(*ui_);
  const std::string chave = lida->GetCampo("CHAVEACESSO").AsString();
  ASSERT_EQ(chave.size(), 44u);
  EXPECT_EQ(Sefaz().sefaz->statusDaChave(chave), 100);
  EXPECT_EQ(lida->GetCampo("PROTOCOLO").AsString(), Sefaz().sefaz->protocoloDaChave(chave));
  EXPECT_NE(lida->GetCampo("XML").AsString().find("<nfeProc"), std::string::npos);
  EXPECT_EQ(lida->GetCampo("CAMINHOXMLS3").AsString(),
            qv::nfe::TAtualizaNfeStatusUseCase::ChaveS3("11222333000181", chave));
  EXPECT_EQ(lida->GetCampo("CAMINHOXMLS3").AsString().substr(0, 19), "11222333000181/NFe/");
  EXPECT_EQ(Sefaz().sefaz->envios(), envios + 1);
  EXPECT_EQ(efeitos->transicoes, std::vector<std::string>{"G>A"});
  // The key's numeric code is the record's own.
  EXPECT_EQ(std::stoll(chave.substr(35, 8)), lida->GetCampo("CODIGONUMERICONFE").TryInt64().value_or(-1));
  // The send, its copy and its effects reached only the services configured on this machine.
  EXPECT_EQ(qvtest::DestinosForaDaMaquina(), std::vector<std::string>{});
}

TEST_F(NFeEnvioTest, LostAnswerIsSentOnceMoreThenReportedAndTheNoteStaysGenerated) {
  auto nfe = NovaNota();
  Sefaz().sefaz->defineResultado(static_cast<int>(nfe->GetCampo("NUMERONFE").TryInt64().value_or(0)),
                                 qvfakes::FakeSefaz::kSemResposta);
  const int envios = Sefaz().sefaz->envios();
  TNFeUtils(false, false).Enviar(*nfe, true, false);
  EXPECT_EQ(Sefaz().sefaz->envios(), envios + 2);
  auto lida = Rele(*nfe);
  EXPECT_EQ(lida->GetCampo("STATUS").AsString(), "G");
  // Key and signed document were kept before they travelled.
  EXPECT_EQ(lida->GetCampo("CHAVEACESSO").AsString().size(), 44u);
  ASSERT_FALSE(ui_->boxes().empty());
  EXPECT_NE(ui_->lastBox()->text.toStdString().find("Motivo:"), std::string::npos);
}

// The answers that change the record and those that leave it as it was.
TEST_F(NFeEnvioTest, EachAnswerEndsAsItsCodeSays) {
  struct Caso {
    int roteiro;
    std::string status;
    std::string texto;  // shown to the user
  };
  const Caso casos[] = {
      {204, "A", "Autorizado o uso da NF-e"},
      {150, "A", ""},
      {301, "D", ""},
      {233, "G", "IE do destinatário não cadastrada"},
      {217, "G", ""},
  };
  for (const auto& c : casos) {
    ui_->clear();
    auto nfe = NovaNota();
    Sefaz().sefaz->defineResultado(static_cast<int>(nfe->GetCampo("NUMERONFE").TryInt64().value_or(0)), c.roteiro);
    TNFeUtils(false, false).Enviar(*nfe, true, false);
    auto lida = Rele(*nfe);
    EXPECT_EQ(lida->GetCampo("STATUS").AsString(), c.status) << c.roteiro << "\n" << Texto(*ui_);
    if (!c.texto.empty()) {
      EXPECT_NE(Texto(*ui_).find(c.texto), std::string::npos) << c.roteiro << "\n" << Texto(*ui_);
    }
    if (c.status == "D") {
      EXPECT_EQ(lida->GetCampo("CHAVEACESSO").AsString().size(), 44u);
    }
  }
}

// A duplicate under another key (539): the authority holds the note under its first key, whose
// authorised text is the one signed then; the text signed now is of another key and has no
// protocol, so it is no processed file and the note is not marked authorised with it. The user is
// told the key and how to bring its authorised file.
TEST_F(NFeEnvioTest, DuplicateUnderAnotherKeyIsNotMarkedAuthorisedWithoutThatKeysFile) {
  auto nfe = NovaNota();
  Sefaz().sefaz->defineResultado(static_cast<int>(nfe->GetCampo("NUMERONFE").TryInt64().value_or(0)), 539);
  TNFeUtils(false, false).Enviar(*nfe, true, false);
  auto lida = Rele(*nfe);
  EXPECT_NE(lida->GetCampo("STATUS").AsString(), "A") << Texto(*ui_);
  const std::string t = Texto(*ui_);
  const std::string marca = "A SEFAZ já tem esta NF-e com a chave ";
  const auto p = t.find(marca);
  ASSERT_NE(p, std::string::npos) << t;
  const std::string primeira = t.substr(p + marca.size(), 44);
  EXPECT_EQ(Sefaz().sefaz->statusDaChave(primeira), 100) << t;
  EXPECT_NE(primeira, lida->GetCampo("CHAVEACESSO").AsString());
  EXPECT_NE(t.find("use \"Atualizar Xml NF-e\""), std::string::npos) << t;
  EXPECT_NE(t.find("não é um nfeProc"), std::string::npos) << t;
}

TEST_F(NFeEnvioTest, ServiceStatusAndCertificateNotice) {
  TNFeUtils u(false, false);
  EXPECT_TRUE(u.VerificaStatusServico(false));
  EXPECT_TRUE(ui_->boxes().empty());
  EXPECT_FALSE(ui_->waitVisible());
  EXPECT_TRUE(u.VerificaStatusServico(true));
  EXPECT_NE(Texto(*ui_).find("Status da resposta: 107"), std::string::npos);

  // A certificate ending in 10 days is announced and its expiry stored; one of 40 days is not.
  for (int dias : {10, 40}) {
    ui_->clear();
    ssltest::Opcoes o;
    o.diasValidade = dias;
    const auto cert = ssltest::Gerar(o);
    InstalaCertificado(cert);
    TNFeUtils v(true, false);
    const std::string t = Texto(*ui_);
    if (dias == 10) EXPECT_NE(t.find("Certificado válido até "), std::string::npos) << t;
    else EXPECT_EQ(t.find("Certificado válido até"), std::string::npos) << t;
    // Every action makes its own driver: the notice is given once a day, not at each one.
    ui_->clear();
    TNFeUtils outroDoDia(true, false);
    EXPECT_EQ(Texto(*ui_).find("Certificado válido até"), std::string::npos) << Texto(*ui_);
    if (dias == 10) {  // the next day it is given again
      qv::nfe::VerificaValidadeCertificado(outroDoDia.NFe().SSL(), std::chrono::system_clock::now() + std::chrono::hours(24));
      EXPECT_NE(Texto(*ui_).find("Certificado válido até "), std::string::npos);
    }
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    EXPECT_FALSE(cfg.Certificado().vencimento().empty());
    EXPECT_EQ(cfg.Certificado().serie(), cert.serial);
  }
  // The same certificate again: its date is where it was, and the configuration row is not written.
  auto versaoDaLinha = [&] {
    qv::data::DataSet ds;
    dao_->SQLOpenExecute("SELECT xmin::text FROM empresa_configuracao WHERE emc_cd_empresa = " + std::to_string(empresa_),
                         ds, "Teste");
    return ds.IsEmpty() ? std::string() : ds.Fields(0).AsString();
  };
  const std::string antes = versaoDaLinha();
  ASSERT_FALSE(antes.empty());
  TNFeUtils outro(true, false);
  EXPECT_EQ(versaoDaLinha(), antes);
}

// A note dated ahead of the authority's clock is refused with 703, as the real services do, and
// stays generated.
TEST_F(NFeEnvioTest, ANoteDatedInTheFutureIsRefusedWith703) {
  auto nfe = NovaNota();
  nfe->SetCampo("DATAHORAEMISSAO", Variant(qv::data::DateTime(qv::data::Date::Hoje().AddDias(2), qv::data::Time())));
  nfe->SetCampo("HORAEMISSAO", Variant("10:00:00"));
  TNFeUtils(false, false).Enviar(*nfe, true, false);
  auto lida = Rele(*nfe);
  EXPECT_EQ(lida->GetCampo("STATUS").AsString(), "G");
  EXPECT_NE(Texto(*ui_).find("Rejeição: Data-Hora de Emissão posterior ao horário de recebimento"), std::string::npos)
      << Texto(*ui_);
}

// A wrong certificate password is told in Portuguese, not in OpenSSL's English: the note is not
// signed nor sent, and the service status says why it could not be asked.
TEST_F(NFeEnvioTest, AWrongCertificatePasswordIsToldInPortuguese) {
  const std::string senha =
      "Não foi possível abrir o certificado digital da empresa: a senha informada está incorreta ou o arquivo do "
      "certificado está danificado.\nInforme a senha no campo \"Senha\" do grupo \"Certificado Digital\" da "
      "configuração da empresa.";
  {
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    cfg.Certificado().Setsenha("senha-errada");
    cfg.MontaJsonSecao("CERTIFICADO");
    cfg.Salva();
  }
  auto nfe = NovaNota();
  const int envios = Sefaz().sefaz->envios();
  try {
    TNFeUtils(false, false).Enviar(*nfe, true, false);
    ADD_FAILURE() << "signed with a wrong password";
  } catch (const qv::core::AppError& e) {
    EXPECT_EQ(e.Mensagem(), senha);
  }
  EXPECT_EQ(Sefaz().sefaz->envios(), envios);
  EXPECT_TRUE(Rele(*nfe)->GetCampo("CHAVEACESSO").AsString().empty());

  ui_->clear();
  EXPECT_FALSE(TNFeUtils(false, false).VerificaStatusServico(true));
  EXPECT_EQ(Texto(*ui_), "Não foi possível verificar o status do serviço.\n" + senha + "\n");
  EXPECT_FALSE(ui_->waitVisible());
}

TEST_F(NFeEnvioTest, LotAnsweredOutOfOrderGivesEachNoteItsOwnProtocol) {
  std::vector<std::unique_ptr<qv::nfe::TNFe>> notas;
  for (int i = 0; i < 3; ++i) notas.push_back(NovaNota());
  Sefaz().sefaz->defineForaDeOrdem(true);
  std::vector<qv::nfe::TNFe*> lista;
  for (auto& n : notas) lista.push_back(n.get());
  const bool ok = qv::nfe::TEnvioLoteUseCase::executar(lista);
  Sefaz().sefaz->defineForaDeOrdem(false);
  EXPECT_TRUE(ok) << Texto(*ui_);
  for (auto& n : notas) {
    auto lida = Rele(*n);
    EXPECT_EQ(lida->GetCampo("STATUS").AsString(), "A");
    EXPECT_EQ(lida->GetCampo("PROTOCOLO").AsString(),
              Sefaz().sefaz->protocoloDaChave(lida->GetCampo("CHAVEACESSO").AsString()));
  }
}

TEST_F(NFeEnvioTest, LotRefusals) {
  // More than 50 notes.
  std::vector<qv::nfe::TNFe> muitas(51);
  std::vector<qv::nfe::TNFe*> lista;
  for (auto& n : muitas) lista.push_back(&n);
  EXPECT_FALSE(qv::nfe::TEnvioLoteUseCase::executar(lista));
  EXPECT_EQ(ui_->lastBox()->text.toStdString(),
            "O número máximo permitido no lote é 50 notas. Você está tentando enviar 51");
  EXPECT_EQ(qv::nfe::TEnvioLoteUseCase::ValidaEnvio({}), "Informe ao menos uma nota para continuar!");

  // An authorised note refuses the whole lot; nothing is sent.
  auto boa = NovaNota();
  auto autorizada = NovaNota();
  TNFeUtils(false, false).Enviar(*autorizada, false, false);
  autorizada = Rele(*autorizada);
  ASSERT_EQ(autorizada->GetCampo("STATUS").AsString(), "A");
  const int envios = Sefaz().sefaz->envios();
  EXPECT_FALSE(qv::nfe::TEnvioLoteUseCase::executar(std::vector<std::int64_t>{
      boa->GetCampo("CODIGO").TryInt64().value_or(0), autorizada->GetCampo("CODIGO").TryInt64().value_or(0)}));
  EXPECT_EQ(Sefaz().sefaz->envios(), envios);
  EXPECT_NE(Texto(*ui_).find(autorizada->GetCampo("CODIGO").AsString() +
                             " - Esta NF-e está autorizada não é possível gerá-la novamente."),
            std::string::npos);

  // The server's negative-stock query runs for the lot (nothing of this note goes negative).
  EXPECT_EQ(qv::nfe::TValidaEstoqueNegativoNFeUseCase::executar(
                std::vector<std::int64_t>{boa->GetCampo("CODIGO").TryInt64().value_or(0)}),
            "");

  // A note issued in a month whose stock is already closed.
  // Through the role the fiscal side reads the closings by: this program registers no stock room.
  auto fechamento = qv::core::TClasseDeCima<qv::reports::PapelFechamentoEstoque>::Cria();
  fechamento->SetCampo("CODEMPRESA", Variant(empresa_));
  fechamento->SetCampo("DATA", Variant(qv::data::Date::Hoje()));
  fechamento->SetCampo("DATAINCLUSAO", Variant(qv::data::Date::Hoje()));
  fechamento->Insere();
  EXPECT_EQ(qv::nfe::TEnvioLoteUseCase::ValidaEnvio({boa.get()}),
            boa->GetCampo("CODIGO").AsString() + " - Não é possível enviar a nota com esta data de emissão.\n"
                                                  "Caso necessário desfaça o fechamento de estoque!\n");
}

TEST_F(NFeEnvioTest, CertificateThatCannotBeLoadedShowsNothingAndKeepsTheStoredExpiry) {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(empresa_, qv::app::tpDocTODOS);
  cfg.Certificado().Setserie("00DEADBEEF");
  cfg.Certificado().Setvencimento("01/01/2030");
  cfg.MontaJsonSecao("CERTIFICADO");
  cfg.Salva();
  TNFeUtils u(true, false);
  EXPECT_TRUE(ui_->boxes().empty()) << Texto(*ui_);
  qv::app::TEmpresaConfiguracao lida;
  lida.Ler(empresa_, qv::app::tpDocTODOS);
  EXPECT_EQ(lida.Certificado().vencimento(), "01/01/2030");
}

// A note signed with another company's certificate through a signing hook is refused before it
// travels: the hook signs, it does not stand in for the check of the certificate's CNPJ.
TEST_F(NFeEnvioTest, ANoteSignedWithAnotherCompanysCertificateIsRefusedBeforeSending) {
  InstalaCertificado(OutraEmpresa());
  auto nfe = NovaNota();
  const int envios = Sefaz().sefaz->envios();
  TNFeUtils u(false, false);
  bool chamado = false;
  u.NFe().SSL().AntesDeAssinar = [&](std::string&, const std::string&, const std::string&, const std::string&,
                                     const std::string&, const std::string&) { chamado = true; };
  // The driver raises it to the window that sent, whose guard shows it.
  std::string t;
  try {
    u.Enviar(*nfe, true, false);
  } catch (const std::exception& e) {
    t = e.what();
  }
  t += Texto(*ui_);
  EXPECT_EQ(Sefaz().sefaz->envios(), envios);
  EXPECT_FALSE(chamado) << "refused before the hook signs";
  EXPECT_NE(t.find("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"), std::string::npos) << t;
  auto lida = Rele(*nfe);
  EXPECT_NE(lida->GetCampo("STATUS").AsString(), "A");
}

// Whatever brings the authority's answer (the sending, a protocol query, a batch), the record keeps
// the note as authorised only with a processed file procNFe_v4.00.xsd (package 010e) takes: one
// whose protocol lacks the verAplic TProtNFe's infProt requires, and the signed note without its
// protocol (no nfeProc at all), are refused naming why, the record as it was; the authority's own
// file authorises it.
TEST_F(NFeEnvioTest, AnAnswerIsRecordedAsAuthorisedOnlyWithAProcessedFileItsSchemaTakes) {
  auto nfe = NovaNota();
  // The note signed as it travels, in the nfeProc the authority's protocol makes of it.
  std::string assinada, chave;
  {
    TNFeUtils u(false, false);
    u.Gerar(*nfe, false);
    auto& nota = u.NFe().NotasFiscais()[0];
    assinada = nota.XMLAssinado();
    chave = nota.NumID();
  }
  if (const auto d = assinada.find("?>"); assinada.rfind("<?xml", 0) == 0 && d != std::string::npos)
    assinada.erase(0, d + 2);
  const auto dv = assinada.find("<DigestValue>");
  ASSERT_NE(dv, std::string::npos);
  const std::string digest = assinada.substr(dv + 13, assinada.find("</DigestValue>") - dv - 13);
  const std::string proc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><nfeProc versao=\"4.00\" "
                           "xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + assinada +
                           "<protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>" + chave +
                           "</chNFe><dhRecbto>2026-12-18T10:00:01-03:00</dhRecbto><nProt>135260000000777</nProt>"
                           "<digVal>" + digest + "</digVal><cStat>100</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo>"
                           "</infProt></protNFe></nfeProc>";
  auto lida = Rele(*nfe);
  ASSERT_EQ(lida->GetCampo("STATUS").AsString(), "G");
  const std::string xmlAntes = lida->GetCampo("XML").AsString();
  qv::nfe::TNFeRetorno r;
  r.cStat = 100;
  r.chNFe = r.NumID = chave;
  r.nProt = "135260000000777";
  r.XMotivo = "Autorizado o uso da NF-e";
  const auto va = proc.find("<verAplic>", proc.find("<infProt"));
  ASSERT_NE(va, std::string::npos) << proc;
  const auto nfeIni = proc.find("<NFe"), nfeFim = proc.find("</NFe>");
  ASSERT_NE(nfeFim, std::string::npos) << proc;
  const std::pair<std::string, std::string> casos[] = {
      {std::string(proc).erase(va, proc.find("</verAplic>", va) + 11 - va), "não confere com o schema procNFe_v4.00.xsd"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + proc.substr(nfeIni, nfeFim + 6 - nfeIni), "não é um nfeProc"}};
  for (const auto& [xml, texto] : casos) {
    SCOPED_TRACE(texto);
    r.XML = xml;
    auto pendente = Rele(*nfe);
    std::string erro;
    try {
      qv::nfe::TAtualizaNfeStatusUseCase::executar(r, *pendente);
    } catch (const std::exception& e) {
      erro = e.what();
    }
    EXPECT_NE(erro.find(texto), std::string::npos) << erro;
    EXPECT_EQ(Rele(*nfe)->GetCampo("STATUS").AsString(), "G");
    EXPECT_EQ(Rele(*nfe)->GetCampo("XML").AsString(), xmlAntes);
  }
  // A denial is recorded only with a processed file too: the protocol of a denied note in a file its
  // schema refuses leaves the note as it was.
  qv::nfe::TNFeRetorno negada = r;
  negada.cStat = 301;
  negada.XML = casos[0].first;
  {
    auto pendente = Rele(*nfe);
    std::string erro;
    try {
      qv::nfe::TAtualizaNfeStatusUseCase::executar(negada, *pendente);
    } catch (const std::exception& e) {
      erro = e.what();
    }
    EXPECT_NE(erro.find("não confere com o schema procNFe_v4.00.xsd"), std::string::npos) << erro;
    EXPECT_EQ(Rele(*nfe)->GetCampo("STATUS").AsString(), "G");
  }
  r.XML = proc;
  auto pendente = Rele(*nfe);
  qv::nfe::TAtualizaNfeStatusUseCase::executar(r, *pendente);
  EXPECT_EQ(Rele(*nfe)->GetCampo("STATUS").AsString(), "A");
  EXPECT_EQ(Rele(*nfe)->GetCampo("XML").AsString(), proc);

  // A query that finds the note cancelled (101) records the cancellation the authority holds; the event
  // file it brought is kept only when procEventoNFe's schema takes it, and the answer says why not.
  qv::nfe::TNFeRetorno cancelada = r;
  cancelada.cStat = 101;
  cancelada.XMotivo = "Cancelamento de NF-e homologado";
  cancelada.XML = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><procEventoNFe versao=\"1.00\" "
                  "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><evento versao=\"1.00\"/></procEventoNFe>";
  auto autorizada = Rele(*nfe);
  const std::string resposta = qv::nfe::TAtualizaNfeStatusUseCase::executar(cancelada, *autorizada);
  EXPECT_EQ(Rele(*nfe)->GetCampo("STATUS").AsString(), "C");
  EXPECT_EQ(Rele(*nfe)->GetCampo("XMLEVENTO").AsString(), "");
  EXPECT_NE(resposta.find("não confere com o schema procEventoNFe_v1.00.xsd"), std::string::npos) << resposta;
}

TEST_F(NFeEnvioTest, LotWithOneNoteBreakingARuleSendsNothing) {
  std::vector<std::unique_ptr<qv::nfe::TNFe>> notas;
  for (int i = 0; i < 3; ++i) notas.push_back(NovaNota());
  CnpjInvalido().insert(notas[1]->GetCampo("CODIGO").AsString());
  std::vector<qv::nfe::TNFe*> lista;
  for (auto& n : notas) lista.push_back(n.get());
  const int envios = Sefaz().sefaz->envios();
  EXPECT_FALSE(qv::nfe::TEnvioLoteUseCase::executar(lista));
  EXPECT_EQ(Sefaz().sefaz->envios(), envios);
  EXPECT_NE(Texto(*ui_).find("CNPJ do destinatário inválido"), std::string::npos) << Texto(*ui_);
  for (auto& n : notas) EXPECT_EQ(Rele(*n)->GetCampo("STATUS").AsString(), "G");
}

TEST_F(NFeEnvioTest, CheckOfANoteTheAuthorityDoesNotKnowChangesAndShowsNothing) {
  auto nfe = NovaNota();
  std::string erro = "antes";
  EXPECT_TRUE(TNFeUtils(false, false).VerificaStatus(*nfe, erro));
  EXPECT_EQ(erro, "antes");
  EXPECT_TRUE(ui_->boxes().empty()) << Texto(*ui_);
  EXPECT_EQ(Rele(*nfe)->GetCampo("STATUS").AsString(), "G");
  EXPECT_FALSE(ui_->waitVisible());
}

TEST_F(NFeEnvioTest, AuthorisedNoteIsHandedToTheAccountingIntegrationWhenTheAccountantUsesIt) {
  qvfakes::FakeWebApi api({{"11.222.333/0001-81", "ADMIN", "s3nha"}});
  auto cfg = qv::core::ConfiguracaoRedeAtual();
  cfg.webApiUrl = "http://127.0.0.1:" + std::to_string(api.start());
  qv::core::SetConfiguracaoRede(cfg);
  qv::core::GetAuthorization().CreateSession({"11.222.333/0001-81", "ADMIN", "s3nha"});
  qv::core::TClasseBase contador("TContador");
  qvnettest::ContadorComDominio(contador, empresa_);

  auto nfe = NovaNota();
  TNFeUtils(false, false).Enviar(*nfe, false, false);
  auto lida = Rele(*nfe);
  ASSERT_EQ(lida->GetCampo("STATUS").AsString(), "A");
  const auto enviados = api.sentDocuments();
  ASSERT_EQ(enviados.size(), 1u);
  EXPECT_EQ(enviados[0].module, 1);
  EXPECT_EQ(enviados[0].document, lida->GetCampo("CODIGO").TryInt64().value_or(0));
  // The stored XML, Base64 by the server, its lines joined by commas.
  EXPECT_FALSE(enviados[0].xml.empty());
  EXPECT_EQ(enviados[0].xml.find('\n'), std::string::npos);
  // The accountant reads every authorised XML.
  EXPECT_NE(lida->GetCampo("XML").AsString().find("<autXML><CNPJ>11444777000161</CNPJ></autXML>"), std::string::npos);
}

// Fifty notes of ten items exceed the 500 KB an authorisation message may hold: the lot goes in
// parts and every note comes back authorised.
TEST_F(NFeEnvioTest, LotLargerThanOneMessageGoesInParts) {
  std::vector<std::unique_ptr<qv::nfe::TNFe>> notas;
  for (int i = 0; i < 50; ++i) notas.push_back(NovaNota(10));
  std::vector<qv::nfe::TNFe*> lista;
  for (auto& n : notas) lista.push_back(n.get());
  const int envios = Sefaz().sefaz->envios();
  EXPECT_TRUE(qv::nfe::TEnvioLoteUseCase::executar(lista)) << Texto(*ui_);
  EXPECT_EQ(Sefaz().sefaz->envios(), envios + 2);
  for (auto& n : notas) EXPECT_EQ(Rele(*n)->GetCampo("STATUS").AsString(), "A");
}

// The driver's set-up from the company's configuration: the offers after an authorisation, the
// contingency service by state, the PDF folder; then the register query and a stored XML loaded.
TEST_F(NFeEnvioTest, DriverSetUpFromTheConfiguration) {
  auto configura = [&](const std::string& envio, const std::string& pdf) {
    qv::app::TEmpresaConfiguracao cfg;
    cfg.Ler(empresa_, qv::app::tpDocTODOS);
    cfg.NFe().Setconfiguracaoenvio(envio);
    cfg.NFe().SetCaminhoPDF(pdf);
    cfg.MontaJsonSecao("NFE");
    cfg.Salva();
  };
  struct Oferta {
    std::string envio;
    bool imprime, email;
  };
  for (const auto& o : {Oferta{"[0]", true, false}, Oferta{"[1]", false, true}, Oferta{"[0,1]", true, true},
                        Oferta{"0", false, false}}) {
    configura(o.envio, "");
    TNFeUtils u(false, false);
    EXPECT_EQ(u.EnvioSimplificadoImprime(), o.imprime) << o.envio;
    EXPECT_EQ(u.EnvioSimplificadoEnviaEmail(), o.email) << o.envio;
  }

  struct Contingencia {
    const char* uf;
    bool pedida;
    int forma;
  };
  for (const auto& c : {Contingencia{"MT", true, 6}, Contingencia{"SP", true, 5}, Contingencia{"RS", true, 5},
                        Contingencia{"MT", false, 0}}) {
    dao_->cdsEmpresa.Edit();
    dao_->cdsEmpresa.FieldByName("UF").SetValue(std::string(c.uf));
    dao_->cdsEmpresa.Post();
    TNFeUtils u(false, c.pedida);
    EXPECT_EQ(u.Contexto().formaEmissao, c.forma) << c.uf << c.pedida;
  }
  dao_->cdsEmpresa.Edit();
  dao_->cdsEmpresa.FieldByName("UF").SetValue(std::string("SP"));
  dao_->cdsEmpresa.Post();

  // A PDF folder that does not exist gives the default one.
  configura("", (con_->root / "nao-existe").string());
  EXPECT_EQ(fs::path(TNFeUtils(false, false).Danfe().PathPDF()), con_->root / "DFe" / "NFe" / "PDF" / "");

  // The taxpayer register query leaves its answer in the component.
  TNFeUtils u(false, false);
  u.ConsultaCNPJ("11444777000161", "SP");
  EXPECT_EQ(u.NFe().WebServices().ConsultaCadastro().cStat, 111);

  // A stored XML is loaded into the component's list.
  auto nfe = NovaNota();
  TNFeUtils(false, false).Enviar(*nfe, false, false);
  TNFeUtils c(false, false);
  c.CarregaXML(nfe->GetCampo("CODIGO").TryInt64().value_or(0));
  ASSERT_EQ(c.NFe().NotasFiscais().Count(), 1);
  EXPECT_EQ(c.NFe().NotasFiscais()[0].NumID(), Rele(*nfe)->GetCampo("CHAVEACESSO").AsString());
}

// Without texts from elsewhere, the recipient comes from the person register: its CNPJ,
// registration, name and main address.
TEST_F(NFeEnvioTest, RecipientComesFromThePersonRegister) {
  const Variant codigo = PessoaDoCadastro();
  qv::nfe::TNFeUtils::SetComplementador([](const TNFe& n, qv::nfe::TComplementosNFe& c) {
    qv::nfe::TNFeUtils::ComplementaPessoas(n, c);
    for (const auto& i : n.ListItem) {
      c.Define(*i, "CODIGOEXTERNOPRODUTO", Variant("1001"));
      c.Define(*i, "NOMEPRODUTO", Variant("PRODUTO"));
      c.Define(*i, "NCMPRODUTO", Variant("61091000"));
    }
  });
  auto nfe = NovaNota();
  nfe->SetCampo("CODDESTINATARIO", codigo);
  nfe->Atualiza();
  nfe = Rele(*nfe);
  TNFeUtils(false, false).Enviar(*nfe, true, false);
  auto lida = Rele(*nfe);
  EXPECT_EQ(lida->GetCampo("STATUS").AsString(), "A") << Texto(*ui_);
  const std::string xml = lida->GetCampo("XML").AsString();
  EXPECT_NE(xml.find("<dest><CNPJ>11444777000161</CNPJ>"), std::string::npos) << xml;
  EXPECT_NE(xml.find("<xLgr>RUA DO CADASTRO</xLgr><nro>77</nro>"), std::string::npos);
  EXPECT_NE(xml.find("<indIEDest>1</indIEDest><IE>110042490114</IE>"), std::string::npos);
}

// A note whose recipient and products are registered: nothing typed by hand besides the note, its
// items and payment; the product's code, name, barcode, NCM, ex-TIPI and CEST, and a card line's
// administrator with its integration, brand and CNPJ, come from their registers.
TEST_F(NFeEnvioTest, NoteOfRegisteredProductsAndPersonsIsAuthorisedWithTheirTexts) {
  const Variant cliente = PessoaDoCadastro();
  const Variant produto = ProdutoDoCadastro();
  // The acquirer of the card line: a supplier company with its CNPJ.
  const Variant fornecedor = PessoaDoCadastro("ADQUIRENTE", "01.027.058/0001-91", false);
  qv::core::TClasseBase adm("TAdministradora");
  for (auto [k, v] : std::initializer_list<std::pair<const char*, Variant>>{
           {"DESCRICAO", Variant("CARTAO CREDITO")}, {"CONTA", Variant(1)}, {"CODFORNECEDOR", fornecedor},
           {"TIPOCARTAO", Variant("C")}, {"ATIVO", Variant("S")}, {"CODEMPRESA", Variant(empresa_)},
           {"TIPOINTEGRACAO", Variant(0)}, {"BANDEIRA", Variant("02")}})
    adm.SetCampo(k, v);
  adm.Insere();

  qv::nfe::TNFeUtils::SetComplementador({});
  auto nfe = NovaNota(2);
  nfe->SetCampo("CODDESTINATARIO", cliente);
  for (auto& i : nfe->ListItem) i->SetCampo("CODPRODUTO", produto);
  for (auto& p : nfe->ListFormaPagamentoNFe) {
    p->SetCampo("TIPOPAGAMENTO", Variant("03"));
    p->SetCampo("CODADMINISTRADORA", adm.GetCampo("CODIGO"));
    p->SetCampo("CODAUTORIZACAO", Variant("AUT123"));
  }
  nfe->Atualiza();
  nfe = Rele(*nfe);
  ASSERT_EQ(nfe->ListItem.size(), 2u);
  EXPECT_EQ(nfe->ListItem[0]->GetCampo("NOMEPRODUTO").AsString(), "CAMISETA DE ALGODAO");
  TNFeUtils(false, false).Enviar(*nfe, true, false);
  auto lida = Rele(*nfe);
  EXPECT_EQ(lida->GetCampo("STATUS").AsString(), "A") << Texto(*ui_);
  const std::string xml = lida->GetCampo("XML").AsString();
  for (const char* trecho :
       {"<cProd>4321</cProd><cEAN>7891234567895</cEAN><xProd>CAMISETA DE ALGODAO</xProd><NCM>61091000</NCM>"
        "<CEST>2806300</CEST>",
        "<EXTIPI>001</EXTIPI>", "<dest><CNPJ>11444777000161</CNPJ>",
        "<tPag>03</tPag><vPag>200.00</vPag><card><tpIntegra>2</tpIntegra><CNPJ>01027058000191</CNPJ><tBand>02</tBand>"
        "<cAut>AUT123</cAut></card>"})
    EXPECT_NE(xml.find(trecho), std::string::npos) << trecho << "\n" << xml;
}

// The authorisation through the authority leaves the receivables of the note's duplicates.
TEST_F(NFeEnvioTest, AuthorisedNoteWithDuplicatesLeavesItsReceivableTitles) {
  qv::finance::RegistraEfeitosReceberNFe();
  auto nfe = NovaNota();
  for (const char* f : {"NFEVIAPEDIDO", "NFEVIAORDEMSERVICO", "NFEVIAPRODUTOPERDA", "NFEVIACONSIGNACAO",
                        "NFEVIAPRODUTODEVOLUCAO", "NFEVIAPRODUTOTRANSFNOTAENTRADA"})
    nfe->SetCampo(f, qv::core::Variant("N"));
  auto dup = std::make_shared<qv::core::TClasseBase>("TNFeDuplicata");
  dup->SetCampo("NUMERODUPLICATA", qv::core::Variant("001"));
  dup->SetCampo("DATAVENCIMENTO", qv::core::Variant(qv::data::Date::Hoje().AddDias(30)));
  dup->SetCampo("VALORDUPLICATA", qvnfetest::Reais(10000));
  nfe->DuplicatasNFe.push_back(dup);
  nfe->Atualiza();
  nfe = Rele(*nfe);
  ui_->answer(true);
  TNFeUtils(false, false).Enviar(*nfe, true, false);
  qv::nfe::RemoveEfeitosNFe("receber");
  auto lida = Rele(*nfe);
  EXPECT_EQ(lida->GetCampo("STATUS").AsString(), "A") << Texto(*ui_);
  qv::finance::TTituloReceber titulos;
  titulos.SetFiltro("TIPODOCUMENTO", qv::core::tcIgual, qv::core::Variant("4"));
  titulos.SetFiltro("CODDOCUMENTO", qv::core::tcIgual, lida->GetCampo("CODIGO"));
  const auto lista = titulos.BDToList();
  ASSERT_EQ(lista.size(), 1u) << Texto(*ui_);
  EXPECT_EQ(lista[0]->GetCampo("NUMEROTITULO").AsString(), "NFE" + lida->GetCampo("NUMERONFE").AsString() + "-001");
  EXPECT_EQ(lista[0]->GetCampo("VALOR").AsString(), qvnfetest::Reais(10000).AsString());
}
