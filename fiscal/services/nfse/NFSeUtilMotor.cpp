// The classic-engine driver talking to the municipality: the engine set up from the logged company
// and its municipality's parameter files, the RPS filled from the record, and the send with its
// batch query, the queries, the substitution, the cancellation, the printout and the mail, with
// what each writes back into the record and tells the user.
#include "fiscal/services/nfse/NFSeUtil.h"

#include "app/configuracao/EmpresaConfiguracao.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/gui/PesquisaUseCase.h"
#include "core/net/Email.h"
#include "core/net/Sessao.h"
#include "fiscal/engine/DFeDateTime.h"
#include "fiscal/engine/ssl/DFeHttpCurl.h"
#include "fiscal/nfe/envio/ConfiguraMotor.h"
#include "fiscal/nfe/envio/DriverDFe.h"
#include "fiscal/services/nfse/ApoioDriverNFSe.h"
#include "fiscal/services/nfse/NFSe.h"
#include "nfse/classic/NFSeServicos.h"
#include "nfse/classic/NotasFiscais.h"
#include "nfse/classic/ZIRoNFSe.h"
#include "nfse/classic/printout/ZIRoNFSeDANFSeRL.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"
#include "platform/os/IniFile.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace qv::servicos {

namespace fs = std::filesystem;
namespace nc = nfse::classic;
using qv::core::API;
using qv::data::Variant;
using qv::nfe::driver::Espera;
using qv::nfe::driver::Linhas;
using apoio::CampoEmpresa;
using apoio::DataDe;
using apoio::Din;
using apoio::Erro;
using apoio::Informa;
using apoio::Int;
using apoio::Num;
using apoio::Txt;

namespace {

constexpr const char* kLoteEmProcessamento = "Lote em processamento. Aguarde alguns segundos e consulte a nota.";

std::function<void(unsigned)>& Aguardar() {
  static std::function<void(unsigned)> f;
  return f;
}

// Whatever the action, it ends with the engine's list empty.
struct Limpa {
  nc::TZIRoNFSe& m;
  ~Limpa();
};
Limpa::~Limpa() { m.NotasFiscais().Clear(); }

// The note the municipality returned: the list's first confirmed entry, the first one otherwise.
nc::NotaFiscal* NotaRetornada(nc::TZIRoNFSe& m) {
  auto& l = m.NotasFiscais();
  for (int i = 0; i < l.Count(); ++i)
    if (l.Items(i).Confirmada && !l.Items(i).NFSe().Numero.empty()) return &l.Items(i);
  return l.Count() ? &l.Items(0) : nullptr;
}

}  // namespace

void TNFSeUtil::SetAguardar(std::function<void(unsigned)> f) { Aguardar() = std::move(f); }

TNFSeUtil::TNFSeUtil() : motor_(std::make_unique<nc::TZIRoNFSe>()) { Configura(); }

TNFSeUtil::~TNFSeUtil() = default;

void TNFSeUtil::Configura() {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocTODOS);
  const auto& secao = cfg.NFSe();
  const auto envio = EnvioSimplificado::De(secao.configuracaoenvio());
  EnvioSimplificadoImprime = envio.imprime;
  EnvioSimplificadoEnviaEmail = envio.enviaEmail;
  const auto pastas = PastasNFSe::DaInstalacao();

  auto& conf = motor_->Configuracoes();
  auto& geral = conf.Geral();
  geral.SetSSLLib(TSSLLib::libWinCrypt);
  geral.Salvar = true;
  geral.PathIniCidades = pastas.arqIni.string();
  geral.PathIniProvedor = pastas.arqIni.string();
  geral.SenhaWeb = secao.senha();
  geral.UserWeb = secao.usuario();
  geral.Emitente.CNPJ = API::RemoveMascara(CampoEmpresa("CNPJ"));
  geral.Emitente.InscMun = API::RemoveMascara(CampoEmpresa("IM"));
  geral.Emitente.RazSocial = API::TrocaCaracterEspecial(CampoEmpresa("RAZAO"));
  geral.Emitente.WebUser = secao.usuario();
  geral.Emitente.WebSenha = secao.senha();
  geral.Emitente.WebFraseSecr = secao.frasesecreta();
  if (secao.gravalog())
    motor_->OnGerarLog = [](const std::string& linha, bool& tratado) { API::GravalogZIro(linha, tratado); };
  // The municipality's parameter files pick the provider and its layout; a municipality they do
  // not know is refused here, before anything is filled.
  geral.SetCodigoMunicipio(apoio::CodigoMunicipioEmpresa());
  provedorNFSe_ = geral.xProvedor();

  conf.Certificados().SetNumeroSerie(cfg.Certificado().serie());
  conf.Certificados().SetSenha(cfg.Certificado().senha());
  conf.Certificados().VerificarValidade = true;

  auto& arq = conf.Arquivos();
  arq.SalvarApenasNFSeProcessadas = true;
  arq.Salvar = true;
  arq.AdicionarLiteral = true;
  arq.EmissaoPathNFSe = true;
  arq.NomeLongoNFSe = true;
  arq.PathGer = pastas.arquivos.string();
  arq.PathNFSe = pastas.xml.string();
  arq.PathCan = pastas.xml.string();
  arq.SetPathSalvar(pastas.log.string());
  arq.SetPathSchemas(pastas.Schemas(provedorNFSe_).string());

  auto& ws = conf.WebServices();
  qv::nfe::ConfiguraServicos(ws, cfg, static_cast<int>(secao.ambiente()), CampoEmpresa("UF"));
  ws.Salvar = secao.gravalog();
  ws.AguardarConsultaRet = 0;
  ws.SetIntervaloTentativas(0);
  ws.SetTentativas(5);
  // A municipality's homologation service of this installation may bring the issuer of its certificate.
  const fs::path ca = qv::os::InstallRoot::Conf() / "ZIRoNFeServicos-ca.pem";
  if (fs::exists(ca)) dfe::TDFeHttpCurl::SetArquivoCA(ca.string());
  if (Aguardar()) motor_->Aguardar = Aguardar();
  qv::nfe::VerificaValidadeCertificado(motor_->SSL());

  danfe_ = std::make_unique<nc::danfse::TZIRoNFSeDANFSeRL>();
  danfe_->SetZIRoNFSe(motor_.get());
  danfe_->SetPathPDF(pastas.PastaPDF(secao.CaminhoPDF()).string());
  if (fs::exists(pastas.logo)) danfe_->Logo = pastas.logo.string();
  if (fs::exists(pastas.logoPrefeitura)) danfe_->Prefeitura = pastas.logoPrefeitura.string();
  danfe_->Sistema = "Quorvane";
  danfe_->TipoDANFSE = nc::tpPadrao;
  danfe_->DetalharServico = true;
}

void TNFSeUtil::PreencheNFSe(const TNFSe& r) {
  auto& motor = NFSe();
  const bool homologacao = motor.Configuracoes().WebServices().Ambiente != dfeConversao::taProducao;
  const bool issNet = provedorNFSe_ == "ISS.NET";
  motor.NotasFiscais().Clear();
  motor.NotasFiscais().Transacao = true;
  auto& n = motor.NotasFiscais().Add().NFSe();

  // Identification.
  n.Producao = homologacao ? nc::snNao : nc::snSim;
  n.IdentificacaoRps.Numero = std::to_string(Int(r, "NUMERORPS"));
  n.IdentificacaoRps.Serie = issNet && homologacao ? "8" : Txt(r, "SERIERPS");
  n.IdentificacaoRps.Tipo = nc::trRPS;
  n.DataEmissao = dfe::Agora();
  n.DataEmissaoRps = DataDe(r.GetCampo("DATAEMISSAO"));
  if (const auto nat = Int(r, "NATUREZA"); nat >= 1 && nat <= 7)
    n.NaturezaOperacao = static_cast<nc::TnfseNaturezaOperacao>(static_cast<int>(nc::no1) + nat - 1);
  n.OptanteSimplesNacional = CampoEmpresa("TIPOIMPOSTO") == "3" ? nc::snSim : nc::snNao;
  if (provedorNFSe_ != "Vitoria") n.RegimeEspecialTributacao = nc::retEstimativa;
  n.IncentivadorCultural = nc::snNao;
  n.Status = StatusRps(static_cast<int>(Int(r, "SITUACAO")));
  n.OutrasInformacoes = Txt(r, "OBSERVACAO");

  // Provider: the company.
  const std::string municipioEmpresa = API::RemoveMascara(CampoEmpresa("CODMUNICIPIO"));
  n.Prestador.Cnpj = API::RemoveMascara(CampoEmpresa("CNPJ"));
  n.Prestador.InscricaoMunicipal = API::RemoveMascara(CampoEmpresa("IM"));
  n.PrestadorServico.Endereco.CodigoMunicipio = municipioEmpresa;
  n.PrestadorServico.RazaoSocial = CampoEmpresa("RAZAO");
  if (issNet) {
    // ISS.NET's placeholder credentials are installation settings, not texts of the program.
    const qv::os::IniFile ini(qv::os::InstallRoot::Conf() / "Sistema.ini");
    n.Prestador.Senha = ini.ReadString("NFSe", "SenhaISSNet", "teste");
    n.Prestador.FraseSecreta = ini.ReadString("NFSe", "FraseSecretaISSNet", "fraseteste123");
    n.Prestador.cUF = std::atoi(municipioEmpresa.substr(0, 2).c_str());
  }

  // Taker.
  if (const auto tomador = Int(r, "CODTOMADOR"); tomador != 0) {
    if (auto p = apoio::Le("TPessoa", "CODIGO", tomador)) {
      auto& t = n.Tomador;
      const auto doc = apoio::Documento(tomador);
      t.IdentificacaoTomador.CpfCnpj = doc.cpfCnpj;
      t.IdentificacaoTomador.InscricaoEstadual = doc.inscricaoEstadual;
      t.IdentificacaoTomador.InscricaoMunicipal = doc.inscricaoMunicipal;
      t.Contato.Telefone = Txt(*p, "TELEFONE1");
      t.Contato.Email = Txt(*p, "EMAIL");
      t.RazaoSocial = API::TrocaCaracterEspecial(Txt(*p, "NOME"));
      t.Endereco.Endereco = Txt(*p, "LOGRADOURO");
      t.Endereco.Numero = Txt(*p, "NUMERO");
      t.Endereco.Complemento = Txt(*p, "COMPLEMENTOENDERECO");
      t.Endereco.Bairro = Txt(*p, "BAIRRO");
      t.Endereco.UF = Txt(*p, "UF");
      t.Endereco.CEP = API::RemoveMascara(Txt(*p, "CEP"));
      const auto municipio = Int(*p, "CODMUNICIPIO");
      // A taker without an address has no municipality, not "0".
      t.Endereco.CodigoMunicipio = municipio > 0 ? std::to_string(municipio) : std::string();
      if (provedorNFSe_ != "Equiplano" && provedorNFSe_ != "Vitoria" && municipio != 9999999) {
        t.Endereco.xPais = "BRASIL";
        t.Endereco.CodigoPais = 1058;
      }
    }
  }

  // Intermediary.
  if (const auto inter = Int(r, "CODINTERMEDIARIO"); inter > 0) {
    if (auto p = apoio::Le("TPessoa", "CODIGO", inter)) {
      const auto doc = apoio::Documento(inter);
      n.IntermediarioServico.RazaoSocial = Txt(*p, "NOME");
      n.IntermediarioServico.CpfCnpj = doc.cpfCnpj;
      n.IntermediarioServico.InscricaoMunicipal = doc.inscricaoMunicipal;
    }
  }

  // Services: the note's values are the sums of its lines'.
  auto& s = n.Servico;
  auto& v = s.Valores;
  double servicos = 0, deducoes = 0, pis = 0, cofins = 0, inss = 0, ir = 0, csll = 0, issRetido = 0, outras = 0,
         descInc = 0, descCond = 0, base = 0, iss = 0, liquido = 0;
  const bool retido = Txt(r, "ISSRETIDO") != "N";
  for (const auto& item : r.ListNFSeItem) {
    const auto& i = *item;
    servicos += Num(i, "QUANTIDADE") * Num(i, "VALORSERVICO");
    deducoes += Num(i, "VALORDEDUCAO");
    pis += Num(i, "VALORPIS");
    cofins += Num(i, "VALORCOFINS");
    inss += Num(i, "VALORINSS");
    ir += Num(i, "VALORIR");
    csll += Num(i, "VALORCSLL");
    if (retido) issRetido += Num(i, "VALORISS");
    outras += Num(i, "OUTRASRETENCOES");
    descInc += Num(i, "DESCONTOINCONDICIONADO");
    descCond += Num(i, "DESCONTOCONDICIONADO");
    base += Num(i, "BASECALCULO");
    const double aliquota = Num(i, "ALIQUOTA");
    v.Aliquota = aliquota;
    iss += API::RoundTo5(Num(i, "VALORISS"), -2);
    liquido += Num(i, "VALORLIQUIDO");
    s.ItemListaServico = Txt(i, "CODFEDERAL");
    // Every line's service is described: a note of several services naming only the last one
    // would misdescribe the others.
    const std::string descricao = Txt(i, "DESCRICAO").empty() ? Txt(i, "DESCRICAOSERVICO") : Txt(i, "DESCRICAO");
    if (!descricao.empty()) s.Discriminacao += (s.Discriminacao.empty() ? "" : ";") + descricao;
    s.CodigoTributacaoMunicipio = Txt(i, "CODMUNICIPAL");
    s.CodigoCnae = issNet && homologacao ? "6511102" : Txt(i, "CNAECODIGO");
    bool ok = false;
    const auto exigibilidade = nc::pnfsConversao::StrToExigibilidadeISS(ok, std::to_string(Int(i, "EXIGIBILIDADEISS")));
    if (ok) s.ExigibilidadeISS = exigibilidade;
    if (const auto inc = Int(i, "CODMUNINCIDENCIA"); inc > 0) s.MunicipioIncidencia = static_cast<int>(inc);
    auto& linha = s.ItemServico.New();
    linha.Quantidade = Din(Num(i, "QUANTIDADE"));
    linha.Descricao = Txt(i, "DESCRICAOSERVICO") + " " + Txt(i, "DESCRICAOCOMPLEMENTAR");
    linha.Codigo = Txt(i, "CODMUNICIPAL");
    linha.CodLCServ = Txt(i, "CODMUNICIPAL");
    linha.ValorUnitario = Din(Num(i, "VALORSERVICO"));
    linha.Aliquota = aliquota;
  }
  v.ValorServicos = Din(servicos);
  v.ValorDeducoes = Din(deducoes);
  v.ValorPis = Din(pis);
  v.ValorCofins = Din(cofins);
  v.ValorInss = Din(inss);
  v.ValorIr = Din(ir);
  v.ValorCsll = Din(csll);
  v.IssRetido = retido ? nc::stRetencao : nc::stNormal;
  v.ValorIssRetido = Din(issRetido);
  v.OutrasRetencoes = Din(outras);
  v.DescontoIncondicionado = Din(descInc);
  v.DescontoCondicionado = Din(descCond);
  v.BaseCalculo = Din(base);
  v.ValorIss = Din(iss);
  v.ValorLiquidoNfse = Din(liquido);
  s.ResponsavelRetencao = nc::ptTomador;
  s.CodigoMunicipio = issNet && homologacao ? "999" : Txt(r, "CODMUNICIPIO");
  const auto pais = Int(r, "CODPAIS");
  s.CodigoPais = pais != 0 ? static_cast<int>(pais) : 1058;
}

bool TNFSeUtil::RegistraConsulta(TNFSe& r, bool somaStatus) {
  auto& motor = NFSe();
  const auto& c = motor.ConsLote();
  if (c.Situacao != "4") return false;
  auto* nota = NotaRetornada(motor);
  if (!nota) throw qv::core::AppError("Quorvane", "A consulta do lote não trouxe a NFS-e.");
  r.SetCampo("XML", Variant(c.RetWS));
  r.SetCampo("LOTE", Variant(std::int64_t{std::atoll(c.NumeroLote.c_str())}));
  r.SetCampo("PROTOCOLO", Variant(c.Protocolo));
  // A cancellation the municipality accepted stands, whatever its batch query still shows.
  const int situacao = somaStatus ? SituacaoDaConsulta(nota->NFSe().Status) : kNFSeAutorizada;
  r.SetCampo("SITUACAO", Variant(std::int64_t{Int(r, "SITUACAO") == kNFSeCancelada ? kNFSeCancelada : situacao}));
  r.SetCampo("NUMERONFSE", Variant(nota->NFSe().Numero));
  r.SetCamposCarregados(true);
  r.Atualiza();
  return true;
}

void TNFSeUtil::Enviar(TNFSe& r) {
  const auto situacao = Int(r, "SITUACAO");
  if (situacao > kNFSeEnviada) {
    Erro("NFS-e já emitida.");
    return;
  }
  if (situacao == kNFSeEnviada && !Txt(r, "PROTOCOLO").empty()) {
    // A batch whose outcome was never read: the municipality holds it, and the same RPS must not be
    // issued twice. It is asked for instead.
    Consulta(r, true);
    return;
  }
  auto& motor = NFSe();
  Limpa limpa{motor};
  Espera espera("Enviando. Aguarde ...");
  // The company's own counter: two sends in the same second never share a batch.
  const int lote = TNFSe::ProximoLote();
  PreencheNFSe(r);
  motor.NotasFiscais().NumeroLote = std::to_string(lote);
  if (!motor.Enviar(std::to_string(lote), false)) return;
  const std::string protocolo = motor.EnviarLoteRPS().Protocolo;
  try {
    (motor.Aguardar ? motor.Aguardar : [](unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); })(
        5000);
    motor.ConsultarLoteRps(std::to_string(lote), protocolo);
    if (!RegistraConsulta(r, false)) {
      // Not processed yet: the batch and protocol are kept, so that the note is consulted and never
      // issued twice.
      RegistraLoteEmProcessamento(r, lote, protocolo);
      espera.Fecha();
      Informa(motor.ConsLote().aMsg);
      return;
    }
  } catch (const std::exception&) {
    RegistraLoteEmProcessamento(r, lote, protocolo);
    espera.Fecha();
    Informa(kLoteEmProcessamento);
    return;
  }
  espera.Fecha();
  auto* nota = NotaRetornada(motor);
  Informa(Linhas({" Retorno:", "Nome XML: " + nota->NomeArq, "Nota Numero: " + nota->NFSe().Numero,
                  "Código de Verificação: " + nota->NFSe().CodigoVerificacao}));
  // The note is authorised and saved: what follows can only be reported, never undo it.
  try {
    if (EnvioSimplificadoImprime) motor.NotasFiscais().Imprimir();
    if (EnvioSimplificadoEnviaEmail &&
        qv::ui::service().message(qv::ui::MessageKind::Question, QStringLiteral("Deseja enviar Email do documento?")))
      EnviaEmail(r);
  } catch (const std::exception& ex) {
    Erro(ex.what());
  }
}

void TNFSeUtil::RegistraLoteEmProcessamento(TNFSe& r, int lote, const std::string& protocolo) {
  r.SetCampo("LOTE", Variant(std::int64_t{lote}));
  r.SetCampo("PROTOCOLO", Variant(protocolo));
  r.SetCampo("SITUACAO", Variant(std::int64_t{kNFSeEnviada}));
  r.SetCamposCarregados(true);
  r.Atualiza();
}

void TNFSeUtil::Consulta(TNFSe& r, bool) {
  auto& motor = NFSe();
  Limpa limpa{motor};
  Espera espera("Consultando NFS-e ...");
  try {
    motor.NotasFiscais().Clear();
    motor.ConsultarLoteRps(std::to_string(Int(r, "LOTE")), Txt(r, "PROTOCOLO"));
    RegistraConsulta(r, true);
    espera.Fecha();
    Informa(motor.ConsLote().aMsg);
  } catch (const std::exception& ex) {
    const std::string m = ex.what();
    if (m.empty()) throw qv::core::AppError(kLoteEmProcessamento);
    throw qv::core::AppError("Erro na NFSE", m);
  }
}

namespace {

// The note a substituting record replaces: by its key where the record keeps it, else the
// company's note whose number and series the record holds in its RPS pair.
std::unique_ptr<TNFSe> Substituida(const TNFSe& r) {
  auto n = std::make_unique<TNFSe>();
  if (const auto codigo = Int(r, "CODNFSESUBSTITUIDA"); codigo > 0)
    return n->Read(std::to_string(codigo)) ? std::move(n) : nullptr;
  n->SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(qv::core::EmpresaLogada()), {}, true);
  n->SetFiltro("NUMERO", qv::core::tcIgual, Variant(Int(r, "NUMERORPS")), {}, true);
  n->SetFiltro("SERIE", qv::core::tcIgual, Variant(Txt(r, "SERIERPS")), {}, true);
  if (!n->Read()) return nullptr;
  return n;
}

}  // namespace

void TNFSeUtil::ConsultaSubstituicao(TNFSe& r) {
  if (auto substituida = Substituida(r)) Consulta(*substituida, true);
  // A substitution that brought its note settled it: there is no batch of it to ask for.
  if (Int(r, "SITUACAO") < kNFSeAutorizada) Consulta(r, true);
}

void TNFSeUtil::Substituir(TNFSe& r) {
  if (Int(r, "SITUACAO") > kNFSeEnviada) {
    Erro("NFS-e já emitida.");
    return;
  }
  auto substituida = Substituida(r);
  if (!substituida || Txt(*substituida, "NUMERONFSE").empty())
    throw qv::core::AppError("Quorvane", "NFS-e substituída não localizada.");
  auto& motor = NFSe();
  Limpa limpa{motor};
  // A 32-bit batch of its own, as "yymmddhhmm" would not be.
  const int lote = TNFSe::ProximoLote();
  PreencheNFSe(r);
  motor.NotasFiscais().NumeroLote = std::to_string(lote);
  const auto motivo = apoio::Motivo();
  if (!motivo || motivo->first == 0) return;
  try {
    const bool aceita = motor.SubstituirNFSe(std::to_string(motivo->first), Txt(*substituida, "NUMERONFSE"),
                                             motivo->second);
    auto& nota = motor.NotasFiscais().Items(0);
    if (aceita) {
      r.SetCampo("XML", Variant(nota.XMLOriginal()));
      r.SetCampo("LOTE", Variant(std::int64_t{lote}));
      r.SetCampo("PROTOCOLO", Variant(nota.NFSe().Protocolo.empty() ? nota.NFSe().CodigoVerificacao
                                                                     : nota.NFSe().Protocolo));
      // The reply that brings the new note settles both: this one in force, the old one replaced.
      const bool trouxe = nota.Confirmada && !nota.NFSe().Numero.empty();
      if (trouxe) {
        r.SetCampo("NUMERONFSE", Variant(nota.NFSe().Numero));
        r.SetCampo("SITUACAO", Variant(std::int64_t{kNFSeAutorizada}));
      }
      r.SetCamposCarregados(true);
      r.Atualiza();
      if (trouxe) {
        substituida->SetCampo("SITUACAO", Variant(std::int64_t{kNFSeCancelada}));
        substituida->SetCamposCarregados(true);
        substituida->Atualiza();
      } else {
        ConsultaSubstituicao(r);
      }
    }
    Informa(Linhas({"Retorno da Substituição:",
                    "Cód. Cancelamento: " + nota.NFSe().NfseCancelamento.Pedido.CodigoCancelamento}));
  } catch (const dfe::EZIRoDFeException& ex) {
    Informa(std::string("A funcionalidade [Substituir NFSe] não foi disponibilizada pelo provedor. Erro : ") +
            ex.what());
  }
}

bool TNFSeUtil::Cancelar(TNFSe& r) {
  if (Int(r, "SITUACAO") == kNFSeCancelada) throw qv::core::AppError("Quorvane", "NFS-e já cancelada anteriormente.");
  auto& motor = NFSe();
  Limpa limpa{motor};
  Espera espera("Cancelando NFS-e ...");
  const auto motivo = apoio::Motivo();
  if (!motivo || motivo->first == 0) return false;
  motor.NotasFiscais().Clear();
  motor.NotasFiscais().LoadFromString(TNFSe::XmlArmazenado(Txt(r, "XML")), false);
  const bool aceito = motor.CancelarNFSe(std::to_string(motivo->first), Txt(r, "NUMERONFSE"), motivo->second);
  if (aceito) {
    // Accepted is cancelled: the query only refines what the municipality says of the note.
    r.SetCampo("SITUACAO", Variant(std::int64_t{kNFSeCancelada}));
    r.SetCamposCarregados(true);
    r.Atualiza();
  }
  espera.Fecha();
  qv::ui::guarded([&] { Consulta(r, true); });
  return aceito;
}

void TNFSeUtil::CarregaArmazenada(std::int64_t pCodigoNFSe) {
  auto& motor = NFSe();
  motor.NotasFiscais().Clear();
  const auto xml = qv::reports::TConsulta().GetXMLNFSe(static_cast<int>(pCodigoNFSe), false);
  const std::string texto = xml && !xml->Valor().IsEmptyOrNull() ? xml->Valor().AsString() : std::string();
  if (texto.empty() || !motor.NotasFiscais().LoadFromString(TNFSe::XmlArmazenado(texto), true))
    throw qv::core::AppError("Quorvane", "XML da NFS-e não localizado.");
}

void TNFSeUtil::Imprimir(std::int64_t pCodigoNFSe) {
  Limpa limpa{NFSe()};
  CarregaArmazenada(pCodigoNFSe);
  NFSe().NotasFiscais().Imprimir();
}

void TNFSeUtil::ExportarPDF(std::int64_t pCodigo) {
  Limpa limpa{NFSe()};
  const std::string pasta = qv::core::gui::TBuscaDiretorioUseCase::executar(danfe_->PathPDF());
  if (pasta.empty()) return;
  danfe_->SetPathPDF(pasta);
  CarregaArmazenada(pCodigo);
  NFSe().NotasFiscais().ImprimirPDF();
  if (qv::ui::service().message(
          qv::ui::MessageKind::Question,
          QString::fromStdString("Salvo com sucesso na pasta:\n" + pasta + "\nDeseja abrir a pasta do arquivo?")))
    qv::core::gui::TAbreDiretorioUseCase::executar(pasta);
}

void TNFSeUtil::EnviaEmail(const TNFSe& r) {
  const auto destino = apoio::DestinoEmail(r);
  if (!destino) return;
  auto& motor = NFSe();
  Limpa limpa{motor};
  Espera espera("Enviando NFSe, aguarde...");
  motor.NotasFiscais().Clear();
  const std::string xml = TNFSe::XmlArmazenado(Txt(r, "XML"));
  if (xml.empty() || !motor.NotasFiscais().LoadFromString(xml, false))
    throw qv::core::AppError("Quorvane", "XML da NFS-e não localizado.");
  auto* nota = NotaRetornada(motor);

  // The XML as the municipality gave it and the DANFSe go out from a folder of their own.
  const fs::path pasta = qv::os::InstallRoot::DFe() / "NFSe" / "XML" / "Email";
  fs::create_directories(pasta);
  const std::string arquivoXml = (pasta / (motor.GetNumID(&nota->NFSe()) + "-nfse.xml")).string();
  qv::text::GravaArquivo(arquivoXml, xml);
  const std::string anterior = danfe_->PathPDF();
  danfe_->SetPathPDF(pasta.string());
  struct Volta {
    nc::danfse::TZIRoNFSeDANFSeRL& d;
    std::string pasta;
    ~Volta() { d.SetPathPDF(pasta); }
  } volta{*danfe_, anterior};
  danfe_->ImprimirDANFSePDF(&nota->NFSe());
  apoio::EnviaEmailNota(r, *destino, {arquivoXml, danfe_->ArquivoPDF()});
}

void TNFSeUtil::Validar(TNFSe& r) {
  auto& motor = NFSe();
  Limpa limpa{motor};
  PreencheNFSe(r);
  std::string erros;
  motor.NotasFiscais().ValidarRegrasdeNegocios(erros);
  if (erros.empty()) motor.NotasFiscais().VerificarAssinatura(erros);
  Informa(erros.empty() ? "NFS-e Valida!" : erros);
}

bool TNFSeUtil::EnviaEmailVariosXml(const std::vector<const TNFSe*>& lista) {
  if (lista.empty()) {
    Erro("É necessário selecionar ao menos um NFS-e");
    return false;
  }
  const auto destino = apoio::PedeEmail({});
  if (!destino) return false;
  auto& motor = NFSe();
  Limpa limpa{motor};
  Espera espera("Enviando NFS-e, aguarde...");
  motor.NotasFiscais().Clear();
  const fs::path pasta = motor.Configuracoes().Arquivos().PathNFSe;
  fs::create_directories(pasta);
  qv::core::TEmailDocumentos mail;
  std::vector<std::pair<std::string, std::string>> notas;
  for (const TNFSe* r : lista) {
    const auto xml = qv::reports::TConsulta().GetXMLNFSe(static_cast<int>(Int(*r, "CODIGO")), false);
    const std::string texto = xml && !xml->Valor().IsEmptyOrNull() ? xml->Valor().AsString() : std::string();
    const int antes = motor.NotasFiscais().Count();
    if (texto.empty() || !motor.NotasFiscais().LoadFromString(TNFSe::XmlArmazenado(texto), true) ||
        motor.NotasFiscais().Count() == antes)
      throw qv::core::AppError("Quorvane", "XML da NFS-e não localizado.");
    auto& nota = motor.NotasFiscais().Items(motor.NotasFiscais().Count() - 1);
    const std::string arquivo = (pasta / (motor.GetNumID(&nota.NFSe()) + "-nfse.xml")).string();
    qv::text::GravaArquivo(arquivo, TNFSe::XmlArmazenado(texto));
    mail.arquivos.push_back(arquivo);
    notas.emplace_back(Txt(*r, "NUMERONFSE"), apoio::EmissaoEmail(*r));
  }
  mail.email = *destino;
  mail.Subject = "Envio de NFS-e";
  mail.msg = apoio::MensagemEmail(notas, false);
  if (!mail.EnviaEmail()) throw qv::core::AppError("Não foi possível enviar o email para " + *destino + ".");
  espera.Fecha();
  Informa("Email enviado com Sucesso!");
  return true;
}

}  // namespace qv::servicos
