/*
 * Sets up a component and fills it with notes for the tests. ConfigurarComponente has to run
 * first, as signing needs its certificate and NFC-e also needs the addresses and the token.
 */
#pragma once

// A component set up for the tests: a throw-away certificate of the fixture issuer, the
// official schemas, a service table with the NFC-e addresses and nothing saved on disk.
#include "engines/core/DFeDateTime.h"
#include "engines/core/comp/Configuracoes.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "engines/nfe/ConfiguracoesNFe.h"
#include "engines/nfe/MotorNFe.h"
#include "engines/nfe/NFe.h"
#include "engines/nfe/NotasFiscais.h"
#include "engines/nfe/tests/NFeFixtures.h"

#include <string>

namespace nfe::teste {

// The entries differ on purpose: SP has a separate address for layout 3.10 under the key without a
// version, and PR's already carry a query string, which tests how parameters are joined.
inline const char* kServicosNFCe =
    "[NFCe_SP_H]\n"
    "URL-QRCode_2.00=https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode\n"
    "URL-QRCode_1.00=https://www.homologacao.nfce.fazenda.sp.gov.br/NFCeConsultaPublica/Paginas/"
    "ConstultaQRCode.aspx\n"
    "URL-QRCode=https://www.homologacao.nfce.fazenda.sp.gov.br/qrcode310\n"
    "URL-ConsultaNFCe_2.00=https://www.homologacao.nfce.fazenda.sp.gov.br/consulta\n"
    "URL-ConsultaNFCe_1.00=https://www.homologacao.nfce.fazenda.sp.gov.br/consulta\n"
    "[NFCe_PR_H]\n"
    "URL-QRCode_2.00=http://www.fazenda.pr.gov.br/nfce/qrcode?p=\n"
    "URL-QRCode_1.00=http://www.fazenda.pr.gov.br/nfce/qrcode?x=1\n"
    "[NFCe_RJ_H]\n"
    "URL-QRCode_2.00=http://www4.fazenda.rj.gov.br/consultaNFCe/QRCode\n"
    "URL-QRCode_1.00=http://www4.fazenda.rj.gov.br/consultaNFCe/QRCode\n";

// May be called again on the same component to change the model. That also puts back the CSC and
// its id, so a test that clears them must do so afterwards. A model other than 65 is treated as
// NF-e.
inline void ConfigurarComponente(TMotorNFe& c, int modelo = 55) {
  const ssltest::Certificado& cert = ssltest::Padrao();
  TConfiguracoesNFe& conf = c.Configuracoes();
  conf.Geral().SetSSLCryptLib(TSSLCryptLib::cryOpenSSL);
  conf.Geral().SetSSLXmlSignLib(TSSLXmlSignLib::xsLibXml2);
  conf.Geral().SetModeloDF(modelo == 65 ? moNFCe : moNFe);
  conf.Geral().Salvar = false;
  conf.Certificados().SetDadosPFX(cert.pfx);
  conf.Certificados().SetSenha(cert.senha);
  conf.Certificados().VerificarValidade = false;
  conf.Arquivos().Salvar = false;
  conf.Arquivos().SetPathSchemas(QV_NFE_SCHEMAS);
  const std::string pasta = ssltest::PastaTemp();
  conf.Arquivos().SetPathSalvar(pasta);
  conf.Arquivos().PathNFe = pasta;
  conf.Arquivos().SetIniServicos(pasta + "/servicos-nfce.ini");
  ssltest::GravarArquivo(pasta + "/servicos-nfce.ini", kServicosNFCe);
  conf.WebServices().SetUF("SP");
  conf.WebServices().Ambiente = taHomologacao;
  conf.Geral().SetIdCSC("1");
  conf.Geral().SetCSC("0123456789ABCDEF0123456789ABCDEF");
}

// A complete document of the fixture issuer with `itens` taxed items, ready to sign.
inline NotaFiscal& NovaNota(TMotorNFe& c, int modelo = 55, int itens = 1) {
  NotaFiscal& nota = c.NotasFiscais().Add();
  TNFe& n = nota.NFe();
  PreencherDocumento(n, modelo);
  // Starts the note unsigned, whatever the filled document contained.
  n.signature().Clear();
  n.Ide.tpAmb = taHomologacao;
  for (int i = 0; i < itens; ++i) {
    TDetCollectionItem& d = n.Det.New();
    // Item numbers start at 1 and don't repeat, as the schema requires. The document's totals are
    // not adjusted to the number of items.
    PreencherItem(d, i + 1);
    d.Imposto.ICMS.CST = TpcnCSTIcms::cst00;
    d.Imposto.ICMS.vBC = Currency::FromDouble(100.25);
    d.Imposto.ICMS.pICMS = Currency::FromInt(18);
    // 18% of 100.25 is 18.045, rounded to 18.05.
    d.Imposto.ICMS.vICMS = Currency::FromDouble(18.05);
  }
  return nota;
}

}  // namespace nfe::teste
