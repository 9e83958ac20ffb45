#pragma once
// What a company needs to send NF-e against the local state authority, for any fixture on the "db"
// environment whatever else it sets up (the NF-e window's, the order window's): the authority on
// loopback with TLS and a client certificate for the whole process, its addresses and the schemas
// in the installation, the certificate in the store and in the company's configuration, the
// company's row as the login leaves it and a cloud-storage fake.

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/PadroesConfiguracao.h"
#include "core/net/Configuracao.h"
#include "core/net/DAOConexao.h"
#include "engines/core/ssl/DFeHttpCurl.h"
#include "engines/core/ssl/DFeWinCrypt.h"
#include "engines/core/ssl/tests/TestCertificado.h"
#include "platform/data/DataSet.h"
#include "standins/FakeSefaz.h"
#include "standins/Fakes.h"
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qvenviotest {

namespace fs = std::filesystem;

// The certificate of another company (CNPJ 11.444.777/0001-61), of an issuer the authority trusts.
inline const ssltest::Certificado& OutraEmpresa() {
  static const ssltest::Certificado c = [] {
    ssltest::Opcoes o;
    o.subject = "/C=BR/O=OUTRA EMPRESA SA/CN=OUTRA EMPRESA SA:11444777000161";
    o.serial = 0x2B3C4D;
    return ssltest::Gerar(o);
  }();
  return c;
}

// One authority for the whole process (its port is written in each test's service file); it
// trusts the issuer's certificate and the other company's.
struct Autoridade {
  Autoridade() {
    const std::string pasta = ssltest::PastaTemp() + "/sefaz";
    fs::create_directories(pasta);
    const auto servidor = ssltest::ServidorLoopback(7301);
    ssltest::GravarArquivo(pasta + "/cert.pem", servidor.certPem);
    ssltest::GravarArquivo(pasta + "/chave.pem", servidor.chavePem);
    ssltest::GravarArquivo(pasta + "/clientes.pem", ssltest::Padrao().certPem + OutraEmpresa().certPem);
    sefaz = std::make_unique<qvfakes::FakeSefaz>(pasta + "/cert.pem", pasta + "/chave.pem", pasta + "/clientes.pem",
                                                 QV_NFE_SCHEMAS);
    porta = sefaz->start();
    TDFeHttpCurl::SetArquivoCA(pasta + "/cert.pem");
  }
  std::unique_ptr<qvfakes::FakeSefaz> sefaz;
  int porta = 0;
};

inline Autoridade& Sefaz() {
  static Autoridade a;
  return a;
}

// The local authority's addresses and the NF-e schemas in the installation under `root`, where the
// installation keeps them.
inline void InstalaAutoridade(const fs::path& root) {
  auto& a = Sefaz();
  a.sefaz->esquece();
  fs::create_directories(root / "Conf");
  std::ofstream(root / "Conf" / "NFeServicos.ini")
      << "[NFe_SP_H]\n"
      << "NfeStatusServico_4.00=https://127.0.0.1:" << a.porta << "/ws/NFeStatusServico4\n"
      << "NfeAutorizacao_4.00=https://127.0.0.1:" << a.porta << "/ws/NFeAutorizacao4\n"
      << "NfeRetAutorizacao_4.00=https://127.0.0.1:" << a.porta << "/ws/NFeRetAutorizacao4\n"
      << "NfeConsultaProtocolo_4.00=https://127.0.0.1:" << a.porta << "/ws/NFeConsultaProtocolo4\n"
      << "NfeConsultaCadastro_4.00=https://127.0.0.1:" << a.porta << "/ws/CadConsultaCadastro4\n"
      << "NfeInutilizacao_4.00=https://127.0.0.1:" << a.porta << "/ws/NFeInutilizacao4\n"
      << "RecepcaoEvento_1.00=https://127.0.0.1:" << a.porta << "/ws/NFeRecepcaoEvento4\n"
      // The IBS/CBS events, which the SVRS registers for every state.
      << "[NFe_SVRS_H]\n"
      << "RecepcaoEvento_1.00=https://127.0.0.1:" << a.porta << "/ws/NFeRecepcaoEvento4\n";
  // The folder the program's start leaves empty.
  const fs::path esquemas = root / "DFe" / "Schemas" / "NFe";
  fs::remove(esquemas);
  fs::create_directories(esquemas.parent_path());
  fs::create_directory_symlink(QV_NFE_SCHEMAS, esquemas);
}

// The certificate in the installation's store, which the program reads.
inline void GuardaCertificado(const fs::path& root, const ssltest::Certificado& c) {
  const fs::path store = root / "certificados";
  fs::create_directories(store / "CurrentUser" / "My");
  ssltest::GravarArquivo((store / "CurrentUser" / "My" / (c.serial + ".pfx")).string(), c.pfx);
  TDFeWinCrypt::SetPastaRaiz(store.string());
}

// The certificate in the installation's store and in the company's configuration (homologation).
inline void InstalaCertificado(const fs::path& root, std::int64_t empresa, const ssltest::Certificado& c) {
  GuardaCertificado(root, c);
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(empresa, qv::app::tpDocTODOS);
  cfg.Certificado().Setserie(c.serial);
  cfg.Certificado().Setsenha(c.senha);
  cfg.NFe().Setambiente(2);
  cfg.MontaJsonSecao("CERTIFICADO");
  cfg.MontaJsonSecao("NFE");
  cfg.Salva();
}

// The company of `empresa` as an issuer in Sao Paulo. `extras` are the fields of the company row
// that the calling fixture's windows read besides the issuer's (they may also replace one).
class EmissorNFe {
 public:
  using Campos = std::vector<std::pair<const char*, std::string>>;

  void Prepara(const fs::path& root, qv::core::TDAOConexao& dao, std::int64_t empresa, const Campos& extras = {}) {
    qv::app::PadroesConfiguracao p;
    p.chaveSegredos = "chave-dos-testes-de-envio-nfe";
    qv::app::SetPadroesConfiguracao(p);

    // The authority's addresses, the schemas and the certificate store of this installation.
    InstalaAutoridade(root);
    InstalaCertificado(root, empresa, ssltest::Padrao());

    // The company's row as the login leaves it.
    Campos valores = {
        {"CODIGO", std::to_string(empresa)}, {"CNPJ", "11.222.333/0001-81"}, {"IE", "110042490114"},
        {"IR", ""},                          {"IM", ""},                     {"RAZAO", "EMPRESA TESTE LTDA"},
        {"FANTASIA", "TESTE"},               {"TELEFONE", "1133334444"},      {"CEP", "01310-100"},
        {"ENDERECO", "AV PAULISTA"},         {"NUMERO", "1000"},              {"COMPLEMENTO", ""},
        {"BAIRRO", "BELA VISTA"},            {"CODMUNICIPIO", "3550308"},      {"CIDADE", "SAO PAULO"},
        {"UF", "SP"},                        {"TIPOIMPOSTO", "1"},             {"TIPOEMPRESA", "0"}};
    for (const auto& e : extras) {
      auto it = std::find_if(valores.begin(), valores.end(), [&](const auto& v) { return std::string(v.first) == e.first; });
      if (it != valores.end()) it->second = e.second;
      else valores.push_back(e);
    }
    auto& ds = dao.cdsEmpresa;
    ds.Close();
    ds.ClearFieldDefs();
    for (const auto& v : valores) ds.AddFieldDef(v.first, qv::data::ftString, 60);
    ds.CreateDataSet();
    ds.Append();
    for (const auto& [c, v] : valores)
      if (!v.empty()) ds.FieldByName(c).SetValue(qv::data::Variant(v));
    ds.Post();

    s3 = std::make_unique<qvfakes::FakeS3>((root / "s3").string(), "AKIDTESTE", "segredo-s3");
    auto cfg = qv::core::ConfiguracaoRedeAtual();
    cfg.s3Endpoint = "http://127.0.0.1:" + std::to_string(s3->start());
    cfg.s3AccessKey = "AKIDTESTE";
    cfg.s3SecretKey = "segredo-s3";
    qv::core::SetConfiguracaoRede(cfg);
  }

  // Before the connection goes.
  void Desfaz() {
    s3.reset();
    TDFeWinCrypt::SetPastaRaiz({});
  }

  std::unique_ptr<qvfakes::FakeS3> s3;
};

// A row of the NCM table that the products of these tests take: the table is shared by every test of
// the run, some of which count its rows (codes 1 to 7,000), so the code is one of those, whoever
// writes it first.
inline int NcmDosTestes(qv::core::TDAOConexao&) {
  // Reference data, the owner's to write.
  qvtest::ownerSql(*qvtest::serverEnv(),
                   "INSERT INTO auxiliares.ncm (ncm_cd_ncm, ncm_ds_ncm, ncm_ds_exncm, ncm_tx_descricao) "
                   "VALUES (6109, '61091000', '01', 'CAMISETAS DE ALGODAO') ON CONFLICT (ncm_cd_ncm) DO UPDATE "
                   "SET ncm_ds_ncm = EXCLUDED.ncm_ds_ncm, ncm_ds_exncm = EXCLUDED.ncm_ds_exncm");
  return 6109;
}

}  // namespace qvenviotest
