#pragma once
// Endpoints and credentials of the application server and the outside services. Nothing secret is
// built in: the deployment writes Conf/Servicos.ini (readable by its owner only) and the program
// entry loads it; tests set the values directly.

#include <filesystem>
#include <string>

namespace qv::core {

struct ConfiguracaoRede {
  // Application server.
  std::string servidorUrl;              // default server address, "https://host"
  std::string servidorIp;               // its direct address, for the retry
  std::string servidorTesteUrl = "http://127.0.0.1";
  std::string servidorUsuario;          // basic authentication
  std::string servidorSenha;
  std::string servidorCaFile;           // extra trust anchor of a private server; system store otherwise
  // Answers are asked compressed only off loopback, where the bytes cost more than the compressing;
  // 1 asks on loopback too (to measure it, or behind a local tunnel to a distant server).
  bool servidorComprimeSempre = false;
  // The maker's web API.
  std::string webApiUrl;
  // The Pix provider's API (integrated Pix payments and their refunds), ending in "/".
  std::string tovanelUrl;
  // The maker's own service account there, used when the running company is the maker itself:
  // its company number, account id and Pix key.
  std::string tovanelCnpjFabricante;
  std::string tovanelContaFabricante;
  std::string tovanelChaveFabricante;
  // The tax-classification service ([Imendes]): its address ("https://host:port"; plain http on
  // loopback only), the connect and total time-outs of one exchange in milliseconds (0: 10 s and
  // 120 s), the simulator program (empty: not installed) and the internal ICMS rates by state
  // ("SP=18;RJ=20"; a state not listed takes 17).
  std::string imendesUrl;
  long imendesTempoConexao = 0;
  long imendesTempoTotal = 0;
  std::string imendesSimulador;
  std::string imendesAliquotaInterna;
  // The installation's own test company at the MDF-e insurers: its CNPJ and the test credentials
  // the configuration window fills in when that company chooses an insurer. Empty: none.
  std::string seguroTesteCnpj;
  std::string seguroTestePortoLogin;
  std::string seguroTestePortoSenha;
  std::string seguroTesteAtmLogin;
  std::string seguroTesteAtmSenha;
  std::string seguroTesteAtmCodigo;
  std::string seguroTesteFairfaxLogin;
  // The cargo insurers' services ([Seguros]): ATM's REST root (ending in "/rest"), FairFax's
  // production and homologation addresses, Porto Seguro's address, Senig's SOAP endpoint, the
  // substitute CNPJs Senig knows some companies by ("cnpj=substituto;...") and the time limit of
  // one exchange in milliseconds. Empty addresses: that insurer is not reachable.
  std::string seguroAtmUrl;
  std::string seguroFairfaxUrl;
  std::string seguroFairfaxUrlHomologacao;
  std::string seguroPortoUrl;
  std::string seguroSenigUrl;
  std::string seguroSenigCnpjSubstituto;
  long seguroTempoLimite = 60000;
  // The public currency-quotation API ([CotacaoMoeda]): answers GET <url>/all/USD-BRL.
  std::string cotacaoMoedaUrl = "https://economia.awesomeapi.com.br";
  long cotacaoMoedaTempoLimite = 20000;
  // Cloud storage (S3 API).
  std::string s3Endpoint;               // "https://s3.sa-east-1.amazonaws.com" or a compatible store
  std::string s3Regiao = "us-east-1";
  std::string s3AccessKey;
  std::string s3SecretKey;
  std::string s3BucketInstaladores = "installers";
  std::string s3BucketArquivos = "files";
  std::string s3UrlPublica;             // prefix of the files bucket's public addresses
  // The system mail account.
  std::string smtpHost;
  int smtpPorta = 587;
  std::string smtpUsuario;
  std::string smtpSenha;
  std::string smtpSeguranca = "starttls";  // "starttls", "tls" or "none" (loopback only)
  std::string smtpRemetente;
  std::string smtpNomeRemetente = "Quorvane";
  std::string smtpCaFile;
  // Postal-code service.
  std::string cepUrl = "https://viacep.com.br/ws/";
  std::string cepChave;
  // The public CNPJ web service (answers GET <url>/v1/cnpj/<14 digits>).
  std::string cnpjUrl = "https://receitaws.com.br";
  // The maker's customer register (its administration web service); empty: none, the registration
  // page lets the user name a new company.
  std::string cadastroClientesUrl;

  // Reads the sections [Servidor], [WebApi], [Tovanel], [SeguroTeste], [Seguros], [CotacaoMoeda], [S3], [Email], [Cep], [Cnpj] and
  // [CadastroClientes]; missing keys keep the defaults.
  static ConfiguracaoRede DoArquivo(const std::filesystem::path& arquivo);
};

void SetConfiguracaoRede(ConfiguracaoRede c);
ConfiguracaoRede ConfiguracaoRedeAtual();

}  // namespace qv::core
