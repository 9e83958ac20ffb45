// Every provider class of the systems with documents of their own, as the manager creates it for its
// registry row: its five setting records and the request its emission of one note builds, against the
// reviewed files (QV_UPDATE_GOLDEN=1 writes them for review). EL's batch as sent is held in its own suite.
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeXProviderBase.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/tests/ProvedorDeTeste.h"
#include "nfse/provider/core/tests/RetratoConfiguracoes.h"
#include "nfse/provider/proprio/UnidadesProprias.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using namespace nfse::provider;
using qv::data::Currency;

TNFSe Nota() {
  TNFSe n;
  n.IdentificacaoRps.Numero = "15";
  n.IdentificacaoRps.Serie = "1";
  n.DataEmissao = n.DataEmissaoRps = dfe::EncodeDateTime(2026, 1, 5, 10, 30, 0);
  n.Servico.Valores.ValorServicos = Currency::FromInt(250);
  n.Servico.Valores.Aliquota = 2;
  n.Servico.CodigoMunicipio = "4205407";
  n.Prestador.IdentificacaoPrestador.CpfCnpj = "11222333000181";
  n.Prestador.Endereco.CodigoMunicipio = "4205407";
  n.Prestador.Endereco.UF = "SC";
  n.Tomador.IdentificacaoTomador.CpfCnpj = "11444777000161";
  n.Tomador.RazaoSocial = "Cliente";
  n.Tomador.Endereco.CodigoMunicipio = "4205407";
  n.Tomador.Endereco.UF = "SC";
  auto& i = n.Servico.ItemServico.New();
  i.CodMunPrestacao = "4205407";
  i.ItemListaServico = i.CodLCServ = "14.01";
  i.CodServ = "1401";
  i.Descricao = "Conserto";
  i.Quantidade = 1;
  i.Aliquota = 2;
  i.ValorUnitario = Currency::FromInt(250);
  return n;
}

// The signature value and the certificate come from the run's own test key: each stands as a mark, the
// signature's shape and digests stay in the snapshot. A message stamped with the moment it was built keeps
// that moment, and what is made of it (a security key, the digest over it), as marks too.
std::string DoCertificadoDaExecucao(std::string s) {
  // An RPS signed with the run's key changes the request's digest as a moment does.
  const bool comMomento = s.find("<dhTrans>") != std::string::npos || s.find("<Assinatura>") != std::string::npos;
  const auto marcar = [&s](std::string_view tag) {
    const std::string ini = "<" + std::string(tag) + ">", fim = "</" + std::string(tag) + ">";
    for (auto i = s.find(ini); i != std::string::npos; i = s.find(ini, i + 1))
      if (const auto f = s.find(fim, i); f != std::string::npos) s.replace(i + ini.size(), f - i - ini.size(), "*");
  };
  if (s.find("<nfseLote") != std::string::npos) marcar("dtEmissao");
  if (s.find("<RpsNfse") != std::string::npos) {
    marcar("DataEmissao");
    marcar("ChaveSeguranca");
  }
  for (std::string_view tag : {"SignatureValue", "X509Certificate", "Assinatura"}) marcar(tag);
  if (comMomento)
    for (std::string_view tag : {"dhTrans", "DigestValue"}) marcar(tag);
  return s;
}

TEST(RetratosProprios, SettingsAndEmissionOfEachClass) {
  proprias::RegistrarUnidadesProprias();
  struct Classe {
    const char* nome;
    const char* provedor;
    const char* versao;
    TmodoEnvio modo;
    // What a layout needs of the note beyond the common one.
    void (*ajuste)(TNFSe&) = nullptr;
  } classes[] = {
      {"TNFSeProviderIPM", "IPM", "1.00", meUnitario},
      {"TNFSeProviderIPM101", "IPM", "1.01", meUnitario},
      {"TNFSeProviderEL", "EL", "1.00", meLoteAssincrono},
      {"TNFSeProviderBauhaus", "Bauhaus", "1.00", meUnitario},
      {"TNFSeProvidereISS", "eISS", "1.00", meLoteAssincrono},
      {"TNFSeProviderInfisc", "Infisc", "1.00", meLoteAssincrono},
      {"TNFSeProviderInfisc101", "Infisc", "1.01", meLoteAssincrono},
      {"TNFSeProviderEquiplano", "Equiplano", "1.00", meLoteAssincrono,
       [](TNFSe& n) { n.Servico.ItemListaServico = "14.01"; }},
      {"TNFSeProviderWebFisco", "WebFisco", "1.00", meUnitario},
      {"TNFSeProviderFacundo", "Facundo", "1.00", meUnitario},
      {"TNFSeProviderFGMaiss", "FGMaiss", "1.00", meUnitario},
      {"TNFSeProviderPriMax", "PriMax", "1.00", meUnitario},
      {"TNFSeProviderSam", "Sam", "1.00", meUnitario},
      {"TNFSeProviderGeisWeb", "GeisWeb", "1.00", meLoteSincrono},
      {"TNFSeProviderGiap", "Giap", "1.00", meLoteAssincrono},
      {"TNFSeProviderIntertec", "Intertec", "1.00", meLoteAssincrono},
      {"TNFSeProviderISSBarueri", "ISSBarueri", "1.00", meLoteAssincrono},
      {"TNFSeProviderGoverna", "Governa", "1.00", meLoteAssincrono},
      {"TNFSeProviderISSCambe", "ISSCambe", "1.00", meUnitario},
      {"TNFSeProviderSmarAPD", "SmarAPD", "1.00", meLoteAssincrono},
      {"TNFSeProviderRLZ", "RLZ", "1.00", meUnitario},
      {"TNFSeProviderAgili", "Agili", "1.00", meUnitario},
      {"TNFSeProviderAssessorPublico", "AssessorPublico", "1.00", meLoteAssincrono},
      {"TNFSeProvidereGoverneISS", "eGoverneISS", "1.00", meLoteAssincrono},
      {"TNFSeProviderCTAConsult", "CTAConsult", "1.00", meUnitario},
      {"TNFSeProviderCTA200", "CTA", "2.00", meLoteAssincrono},
      {"TNFSeProviderISSLencois", "ISSLencois", "1.00", meUnitario},
      {"TNFSeProviderPrescon", "Prescon", "1.00", meLoteSincrono,
       [](TNFSe& n) { n.Numero = "7"; }},
      {"TNFSeProviderSiappa", "Siappa", "1.00", meLoteSincrono},
      {"TNFSeProviderSigISS", "SigISS", "1.00", meUnitario},
      {"TNFSeProviderSigISS101", "SigISS", "1.01", meUnitario},
      {"TNFSeProviderSigISS103", "SigISS", "1.03", meUnitario},
      {"TNFSeProviderSimple", "Simple", "1.00", meLoteSincrono},
      {"TNFSeProviderISSSaoPaulo", "ISSSaoPaulo", "1.00", meLoteAssincrono},
      {"TNFSeProviderSoftPlan", "SoftPlan", "1.00", meUnitario},
      {"TNFSeProviderConam", "Conam", "1.00", meLoteAssincrono},
      {"TNFSeProviderSigISSWeb", "SigISSWeb", "1.00", meUnitario},
      {"TNFSeProviderISSDSF", "ISSDSF", "1.00", meLoteSincrono},
      {"TNFSeProviderSiat", "Siat", "1.00", meLoteAssincrono},
  };
  const std::string pasta = ssltest::PastaTemp() + "/retratos-proprios";
  for (const auto& k : classes) {
    SCOPED_TRACE(k.nome);
    // A registry without addresses: the emission builds its request and stops at the missing address; a
    // system whose keys are not set is refused before anything is built.
    const std::string registro = pasta + "/" + k.nome + ".ini";
    ssltest::GravarArquivo(registro, std::string("[4205407]\r\nNome=Florianopolis\r\nUF=SC\r\nProvedor=") + k.provedor +
                                         "\r\nVersao=" + k.versao + "\r\n");
    TMotorNFSeX c;
    nfsex_teste::PrepararNoServico(c, registro, 4205407, [](TConfiguracoesNFSe& conf) {
      conf.Geral().Emitente.WSUser = "ana";
      conf.Geral().Emitente.WSSenha = "s";
      conf.Geral().Emitente.InscMun = "123";
    });
    auto* p = dynamic_cast<TNFSeXProvider*>(c.Provider().get());
    ASSERT_NE(p, nullptr);
    c.NotasFiscais().New().NFSe() = Nota();
    if (k.ajuste) k.ajuste(c.NotasFiscais()[0].NFSe());
    c.Emitir("42", k.modo);
    const auto& e = c.WebService().Emite;
    // EL opens its session first: without an address nothing is built, and the answer says why.
    std::string erros;
    for (int i = 0; i < e.Erros.Count(); ++i) erros += e.Erros[i].Codigo + " " + e.Erros[i].Descricao + "\n";
    // A signature holds the run's own test certificate: it stands as a mark in the snapshot.
    nfsex_teste::ConferirRetrato(RetratoConfiguracoes(*p) + "\n[Emissao]\n" + DoCertificadoDaExecucao(e.ArquivoEnvio) + "\n[Erros]\n" + erros,
                                 std::string(QV_PROPRIO_DATA) + "/retratos/" + k.nome + ".txt");
  }
}

}  // namespace
