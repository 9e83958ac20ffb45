// The provider-engine driver talking to the municipality: the engine set up from the logged
// company, the note filled from the record, and the issue, the query by RPS and the cancellation
// with what each writes back into the record and tells the user.
#include "fiscal/services/nfse/NFSeXUtil.h"

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/integracao/Dominio.h"
#include "core/gui/PesquisaUseCase.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/net/DAOConexao.h"
#include "core/net/Email.h"
#include "core/net/Sessao.h"
#include "fiscal/engine/DFeDateTime.h"
#include "fiscal/nfe/envio/ConfiguraMotor.h"
#include "fiscal/nfe/envio/DriverDFe.h"
#include "fiscal/services/nfse/ApoioDriverNFSe.h"
#include "fiscal/services/nfse/Form_MotivoNFSe.h"
#include "fiscal/services/nfse/NFSe.h"
#include "fiscal/services/nfse/NFSeUtil.h"
#include "nfse/provider/core/ConfiguracoesNFSe.h"
#include "nfse/provider/core/NFSe.h"
#include "nfse/provider/core/NFSeRequisicoes.h"
#include "nfse/provider/core/NotasFiscais.h"
#include "nfse/provider/core/ZIRoNFSeX.h"
#include "nfse/provider/core/ZIRoNFSeXWebservice.h"
#include "nfse/provider/printout/ZIRoNFSeXDANFSeRL.h"
#include "platform/data/Currency.h"
#include "platform/data/DateTime.h"
#include "platform/os/IniFile.h"
#include "platform/os/InstallRoot.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"
#include "reports/Consulta.h"

#include <cstdlib>
#include <filesystem>

namespace qv::servicos {

namespace fs = std::filesystem;
namespace np = nfse::provider;
using qv::core::API;
using qv::data::Variant;
using qv::nfe::driver::Espera;
using qv::nfe::driver::Linhas;

using apoio::CampoEmpresa;
using apoio::CodigoMunicipioEmpresa;
using apoio::DataDe;
using apoio::Din;
using apoio::Erro;
using apoio::Informa;
using apoio::Le;
using apoio::Num;
using apoio::Txt;

namespace {

// A municipality code, empty for none: a taker without an address has no municipality, not "0".
std::string CodigoIBGE(const qv::core::TClasseBase& o, const char* campo) {
  // A field that does not read as an integer counts as 0, and zero or a negative number gives the
  // empty string.
  const auto v = o.GetCampo(campo).TryInt64().value_or(0);
  return v > 0 ? std::to_string(v) : std::string();
}
// Copies a person's documents into the engine's identification. The state registration is filled
// only on request: PreencheNFSe asks for it for the taker and not for the intermediary, whose
// field stays as it was.
void Identifica(std::int64_t pessoa, np::TIdentificacao& id, bool comEstadual) {
  const auto d = apoio::Documento(pessoa);
  id.CpfCnpj = d.cpfCnpj;
  if (comEstadual) id.InscricaoEstadual = d.inscricaoEstadual;
  id.InscricaoMunicipal = d.inscricaoMunicipal;
}

// Codes 1 to 8 index the table from zero: 1 gives exiExigivel and 8 gives exiISSFixo. Anything
// else, such as 0 for a missing field or 9, returns padrao, so the order of the table must follow
// the codes.
np::TnfseExigibilidadeISS Exigibilidade(std::int64_t codigo, np::TnfseExigibilidadeISS padrao) {
  static constexpr np::TnfseExigibilidadeISS tabela[] = {
      np::exiExigivel, np::exiNaoIncidencia, np::exiIsencao, np::exiExportacao,
      np::exiImunidade, np::exiSuspensaDecisaoJudicial, np::exiSuspensaProcessoAdministrativo, np::exiISSFixo};
  return codigo >= 1 && codigo <= 8 ? tabela[codigo - 1] : padrao;
}

// A request that was built and sent but whose answer the engine could not read (its own connection
// code), as against an answer of the municipality.
bool SemResposta(const np::TNFSeWebserviceResponse& r) {
  // Without an envelope nothing was built to send, so the municipality cannot hold the note and
  // the failure is an ordinary error.
  if (r.EnvelopeEnvio.empty()) return false;
  for (int i = 0; i < r.Erros.Count(); ++i)
    if (r.Erros[i].Codigo == "X999") return true;
  return false;
}

// The lines the user reads after an issue or a query.
std::string Retorno(np::TNotaFiscal* n) {
  // Null stands for an empty engine list; the heading is still shown, without note data.
  if (!n) return Linhas({" Retorno:"});
  return Linhas({" Retorno:", "Nome XML: " + n->NomeArq, "Nota Numero: " + n->NFSe().Numero,
                 "Código de Verificação: " + n->NFSe().CodigoVerificacao});
}

}  // namespace

// The function is kept by apoio and not by this object; Cancelar reaches it through
// apoio::Motivo().
void TNFSeXUtil::SetPedeMotivo(PedeMotivo f) { apoio::SetPedeMotivo(std::move(f)); }

// No engine is created here, so NFSe() throws on such an object; it serves for the decisions that
// need only the municipality, such as ModoEnvio and NumeroRpsConsulta.
TNFSeXUtil::TNFSeXUtil(int codMunicipio) : codMunicipio_(codMunicipio) {}

// The engine has to exist before the body runs, because Configura dereferences motor_ directly.
TNFSeXUtil::TNFSeXUtil() : codMunicipio_(CodigoMunicipioEmpresa()), motor_(std::make_unique<np::TZIRoNFSeX>()) {
  Configura();
}

// Defaulted here because destroying the owned engine and printout needs their complete types,
// which this file includes.
TNFSeXUtil::~TNFSeXUtil() = default;

// The other methods reach the engine through here, so a driver built from a municipality code
// alone fails with a message instead of a null dereference.
np::TZIRoNFSeX& TNFSeXUtil::NFSe() {
  if (!motor_) throw qv::core::AppError("Quorvane", "Driver de NFS-e sem componente configurado.");
  return *motor_;
}

// Sets the engine up in a fixed order: company, certificate, folders and services first, then the
// municipality, which selects the provider, then the certificate check, and last the printout,
// which points back at the engine. An exception on the way leaves no driver constructed.
void TNFSeXUtil::Configura() {
  qv::app::TEmpresaConfiguracao cfg;
  cfg.Ler(qv::core::EmpresaLogada(), qv::app::tpDocTODOS);
  const auto& secao = cfg.NFSe();
  // The two options are kept now and read at the end of Enviar, once the note is authorised.
  const auto envio = qv::nfe::driver::OpcoesEnvioSimplificado(secao.configuracaoenvio());
  EnvioSimplificadoImprime = envio.imprime;
  EnvioSimplificadoEnviaEmail = envio.enviaEmail;

  auto& conf = motor_->Configuracoes();
  auto& geral = conf.Geral();
  geral.SetSSLLib(TSSLLib::libWinCrypt);
  geral.Salvar = true;
  geral.MontarPathSchema = true;
  geral.Emitente.CNPJ = API::RemoveMascara(CampoEmpresa("CNPJ"));
  geral.Emitente.InscMun = API::RemoveMascara(CampoEmpresa("IM"));
  geral.Emitente.RazSocial = API::TrocaCaracterEspecial(CampoEmpresa("RAZAO"));
  geral.Emitente.WSUser = secao.usuario();
  geral.Emitente.WSSenha = secao.senha();
  geral.Emitente.WSFraseSecr = secao.frasesecreta();
  // The callback is installed only when logging is on; the web service's own saving below follows
  // the same setting.
  if (secao.gravalog())
    motor_->OnGerarLog = [](const std::string& linha, bool& tratado) { API::GravalogZIro(linha, tratado); };

  conf.Certificados().SetNumeroSerie(cfg.Certificado().serie());
  conf.Certificados().SetSenha(cfg.Certificado().senha());

  const fs::path raiz = qv::os::InstallRoot::DFe() / "NFSe";
  auto& arq = conf.Arquivos();
  arq.Salvar = true;
  arq.AdicionarLiteral = true;
  arq.EmissaoPathNFSe = true;
  arq.NomeLongoNFSe = true;
  arq.PathGer = (raiz / "Arquivos").string();
  arq.PathNFSe = (raiz / "XML").string();
  // Cancellations go to the same folder as the issued notes, with the log in a subfolder of it.
  arq.PathCan = (raiz / "XML").string();
  arq.SetPathSalvar((raiz / "XML" / "Log").string());
  // The municipalities' addresses are installation data; without the file the built-in rows stand.
  qv::nfe::ServicosDaInstalacao(arq, "ZIRoNFSeXServicos.ini");

  auto& ws = conf.WebServices();
  // The environment set up here is the one PreencheNFSe reads back to decide between production
  // and homologation values.
  qv::nfe::ConfiguraServicos(ws, cfg, static_cast<int>(secao.ambiente()), CampoEmpresa("UF"));
  ws.Salvar = secao.gravalog();

  // The municipality picks the provider and its layout; a company the engine does not serve
  // gets the engine's own refusal here, before anything is filled.
  geral.SetCodigoMunicipio(codMunicipio_);
  // Valid only after SetCodigoMunicipio has chosen the provider. PreencheNFSe compares this exact
  // text for its exceptions ("ISS.NET", "Vitoria", "Equiplano"), so a renamed provider would
  // silently lose them.
  provedorNFSe_ = geral.xProvedor();
  // Runs after the serial number and password are set, since it is that certificate the check is
  // about.
  qv::nfe::VerificaValidadeCertificado(motor_->SSL());

  const auto pastas = PastasNFSe::DaInstalacao();
  danfe_ = std::make_unique<np::danfse::TZIRoNFSeXDANFSeRL>();
  // The printout gets a plain pointer; motor_ keeps ownership and has to stay alive while the
  // printout is used.
  danfe_->SetZIRoNFSe(motor_.get());
  danfe_->SetPathPDF(pastas.PastaPDF(secao.CaminhoPDF()).string());
  // The logo is optional: without the file the printout keeps none and nothing fails.
  if (fs::exists(pastas.logo)) danfe_->Prestador.Logo = pastas.logo.string();
}

// Puts one stored note, and only that one, into the engine's list for ExportarPDF and Imprimir. It
// either leaves a loaded note or throws; emptying the list afterwards is the caller's part.
void TNFSeXUtil::CarregaArmazenada(std::int64_t pCodigoNFSe) {
  auto& motor = NFSe();
  motor.NotasFiscais().Clear();
  const auto xml = qv::reports::TConsulta().GetXMLNFSe(static_cast<int>(pCodigoNFSe), false);
  // A missing result and a null or empty field both become the empty string, so the single test
  // below covers them together with an XML that does not load.
  const std::string texto = xml && !xml->Valor().IsEmptyOrNull() ? xml->Valor().AsString() : std::string();
  if (texto.empty() || !motor.NotasFiscais().LoadFromString(TNFSe::XmlArmazenado(texto), true))
    throw qv::core::AppError("Quorvane", "XML da NFS-e não localizado.");
}

void TNFSeXUtil::ExportarPDF(std::int64_t pCodigoNFSe) {
  auto& motor = NFSe();
  // The destructor empties the list on every way out, including the early return and an exception
  // from loading or printing, so this note is not left for the next operation.
  struct Limpa {
    np::TZIRoNFSeX& m;
    ~Limpa() { m.NotasFiscais().Clear(); }
  } limpa{motor};
  const std::string pasta = qv::core::gui::TBuscaDiretorioUseCase::executar(danfe_->PathPDF());
  // Giving up in the folder picker leaves the printout's folder unchanged and loads nothing.
  if (pasta.empty()) return;
  // Set before printing, as the PDF is written there. The choice stays in the printout, so the
  // next export on this driver opens the picker at the same folder.
  danfe_->SetPathPDF(pasta);
  CarregaArmazenada(pCodigoNFSe);
  motor.NotasFiscais().ImprimirPDF();
  if (qv::ui::service().message(qv::ui::MessageKind::Question,
                                QString::fromStdString("Salvo com sucesso na pasta:\n" + pasta +
                                                       "\nDeseja abrir a pasta do arquivo?")))
    qv::core::gui::TAbreDiretorioUseCase::executar(pasta);
}

// "Imprimir NFSe": the stored XML loaded as for the PDF, through the printout.
void TNFSeXUtil::Imprimir(std::int64_t pCodigoNFSe) {
  auto& motor = NFSe();
  // Declared before the load, so the list is emptied even when CarregaArmazenada throws.
  struct Limpa {
    np::TZIRoNFSeX& m;
    ~Limpa() { m.NotasFiscais().Clear(); }
  } limpa{motor};
  CarregaArmazenada(pCodigoNFSe);
  motor.NotasFiscais().Imprimir();
}

// Mails the note's XML and its PDF. Both files are produced from the XML in the record passed in,
// not from a new database read as in CarregaArmazenada, so the caller's record must already hold
// it.
void TNFSeXUtil::EnviaEmail(const TNFSe& r) {
  const auto destino = apoio::DestinoEmail(r);
  // Without a recipient the method ends before the wait window opens and before the engine's list
  // is touched.
  if (!destino) return;

  auto& motor = NFSe();
  struct Limpa {
    np::TZIRoNFSeX& m;
    ~Limpa() { m.NotasFiscais().Clear(); }
  } limpa{motor};
  Espera espera("Enviando NFSe, aguarde...");
  motor.NotasFiscais().Clear();
  const std::string xml = TNFSe::XmlArmazenado(Txt(r, "XML"));
  if (xml.empty() || !motor.NotasFiscais().LoadFromString(xml, false))
    throw qv::core::AppError("Quorvane", "XML da NFS-e não localizado.");
  auto& nota = motor.NotasFiscais()[0].NFSe();

  // The XML as the municipality gave it and the DANFSe go out from a folder of their own.
  const fs::path pasta = qv::os::InstallRoot::DFe() / "NFSe" / "XML" / "Email";
  // An existing folder is not an error here; a folder that cannot be created throws and stops the
  // sending.
  fs::create_directories(pasta);
  const std::string nome = motor.GetNumID(&nota);
  const std::string arquivoXml = (pasta / (nome + "-nfse.xml")).string();
  qv::text::GravaArquivo(arquivoXml, xml);
  // The user's PDF folder is remembered because the printout is shared with ExportarPDF. Volta
  // puts it back on leaving the method, also when printing or mailing throws.
  const std::string anterior = danfe_->PathPDF();
  danfe_->SetPathPDF(pasta.string());
  struct Volta {
    np::danfse::TZIRoNFSeXDANFSeRL& d;
    std::string pasta;
    ~Volta() { d.SetPathPDF(pasta); }
  } volta{*danfe_, anterior};
  // The printout works on a note that lives in the engine's list, so the list must not be cleared
  // before this call returns.
  danfe_->ImprimirDANFSePDF(&nota);

  // ArquivoPDF is read only after the print above, so that it names the file just made.
  apoio::EnviaEmailNota(r, *destino, {arquivoXml, danfe_->ArquivoPDF()});
}

// Builds the note from the record, which it only reads. It empties the engine's list first, and
// ConsultaRps does the same, so in Enviar it has to come after the query and right before Emitir.
void TNFSeXUtil::PreencheNFSe(const TNFSe& r) {
  auto& motor = NFSe();
  // Any environment other than production is treated as homologation.
  const bool homologacao = motor.Configuracoes().WebServices().Ambiente != dfeConversao::taProducao;
  motor.NotasFiscais().Clear();
  auto& n = motor.NotasFiscais().New().NFSe();

  // Identification.
  const auto agora = dfe::Agora();
  n.Producao = homologacao ? np::snNao : np::snSim;
  n.IdentificacaoRps.Numero = std::to_string(r.GetCampo("NUMERORPS").TryInt64().value_or(0));
  // ISS.NET in homologation takes fixed values in place of the record's: the series here, and the
  // CNAE and the service's municipality further down. Production sends the real ones.
  n.IdentificacaoRps.Serie = provedorNFSe_ == "ISS.NET" && homologacao ? "8" : Txt(r, "SERIERPS");
  n.IdentificacaoRps.Tipo = np::trRPS;
  // One clock reading serves both fields, so issue and competence cannot differ by a moment; the
  // record's own date goes to DataEmissaoRps.
  n.DataEmissao = agora;
  n.Competencia = agora;
  n.DataEmissaoRps = DataDe(r.GetCampo("DATAEMISSAO"));
  // The code is an offset from no1: 1 gives no1 and 3 gives the second enumerator after it, which
  // relies on the seven being consecutive. A code outside 1 to 7 leaves the engine's default.
  if (const auto nat = r.GetCampo("NATUREZA").TryInt64().value_or(0); nat >= 1 && nat <= 7)
    n.NaturezaOperacao = static_cast<np::TnfseNaturezaOperacao>(static_cast<int>(np::no1) + nat - 1);
  n.OptanteSimplesNacional = CampoEmpresa("TIPOIMPOSTO") == "3" ? np::snSim : np::snNao;
  // For Vitoria the field is left as the engine created it.
  if (provedorNFSe_ != "Vitoria") n.RegimeEspecialTributacao = np::retEstimativa;
  n.IncentivadorCultural = np::snNao;
  n.StatusRps = StatusRps(static_cast<int>(r.GetCampo("SITUACAO").TryInt64().value_or(0)));
  n.OutrasInformacoes = Txt(r, "OBSERVACAO");
  n.OrgaoGerador.CodigoMunicipio = API::RemoveMascara(CampoEmpresa("CODMUNICIPIO"));
  n.OrgaoGerador.Uf = CampoEmpresa("UF");

  // Provider: the company.
  n.Prestador.IdentificacaoPrestador.CpfCnpj = API::RemoveMascara(CampoEmpresa("CNPJ"));
  n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = API::RemoveMascara(CampoEmpresa("IM"));
  n.Prestador.Endereco.CodigoMunicipio = API::RemoveMascara(CampoEmpresa("CODMUNICIPIO"));
  n.Prestador.RazaoSocial = API::TrocaCaracterEspecial(CampoEmpresa("RAZAO"));
  // The first two digits of an IBGE municipality code are the state's: "3550308" gives 35. An
  // empty code gives 0.
  if (provedorNFSe_ == "ISS.NET") n.Prestador.cUF = std::atoi(n.Prestador.Endereco.CodigoMunicipio.substr(0, 2).c_str());

  // Taker.
  if (const auto tomador = r.GetCampo("CODTOMADOR").TryInt64().value_or(0); tomador != 0) {
    // When no person is found for the code, the taker stays empty and the filling goes on without
    // an error.
    if (auto p = Le("TPessoa", "CODIGO", tomador)) {
      auto& t = n.Tomador;
      Identifica(tomador, t.IdentificacaoTomador, true);
      t.Contato.Telefone = Txt(*p, "TELEFONE1");
      t.Contato.Email = Txt(*p, "EMAIL");
      t.RazaoSocial = API::TrocaCaracterEspecial(Txt(*p, "NOME"));
      t.Endereco.Endereco = API::TrocaCaracterEspecial(Txt(*p, "LOGRADOURO"));
      t.Endereco.Numero = Txt(*p, "NUMERO");
      t.Endereco.Complemento = API::TrocaCaracterEspecial(Txt(*p, "COMPLEMENTOENDERECO"));
      t.Endereco.Bairro = API::TrocaCaracterEspecial(Txt(*p, "BAIRRO"));
      t.Endereco.UF = Txt(*p, "UF");
      t.Endereco.CEP = API::RemoveMascara(Txt(*p, "CEP"));
      t.Endereco.CodigoMunicipio = CodigoIBGE(*p, "CODMUNICIPIO");
      t.Endereco.xMunicipio = Txt(*p, "MUNICIPIO");
      // Both country fields are filled together or not at all. A taker without a municipality has
      // an empty code here, which differs from "9999999", so it still gets them.
      if (provedorNFSe_ != "Equiplano" && provedorNFSe_ != "Vitoria" && t.Endereco.CodigoMunicipio != "9999999") {
        t.Endereco.xPais = "BRASIL";
        t.Endereco.CodigoPais = 1058;
      }
    }
  }

  // Intermediary.
  if (const auto inter = r.GetCampo("CODINTERMEDIARIO").TryInt64().value_or(0); inter > 0) {
    if (auto p = Le("TPessoa", "CODIGO", inter)) {
      // Only the name and the documents are sent for the intermediary; its address and contact are
      // not filled.
      n.Intermediario.RazaoSocial = Txt(*p, "NOME");
      Identifica(inter, n.Intermediario.Identificacao, false);
    }
  }

  // Services: the note's values are the sums of its lines'.
  auto& s = n.Servico;
  auto& v = s.Valores;
  // Sums are kept in double and turned into currency once, after the loop, so that the conversion
  // does not add a rounding at each line. A note without lines ends with every total at zero.
  double servicos = 0, deducoes = 0, pis = 0, cofins = 0, inss = 0, ir = 0, csll = 0, issRetido = 0, outras = 0,
         descInc = 0, descCond = 0, base = 0, iss = 0, liquido = 0;
  // Only an explicit "N" means not withheld; an empty field counts as withheld.
  const bool retido = Txt(r, "ISSRETIDO") != "N";
  for (const auto& item : r.ListNFSeItem) {
    const auto& i = *item;
    // VALORSERVICO is a unit price: 2 at 150.00 and 1 at 50.00 make 350.00. The other amounts are
    // already line totals and are added without the quantity.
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
    // The note has room for one rate, one list item, one municipal code and one CNAE, so each pass
    // overwrites them and the last line's stay. The rate and municipal code of each line are kept
    // in ItemServico.
    v.Aliquota = aliquota;
    // Each line's tax is rounded to cents before it is added: two lines of 1.234 give 1.23 + 1.23
    // = 2.46, where rounding the sum would give 2.47. The withheld total above adds the unrounded
    // values.
    iss += API::RoundTo5(Num(i, "VALORISS"), -2);
    liquido += Num(i, "VALORLIQUIDO");
    s.ItemListaServico = Txt(i, "CODFEDERAL");
    // Every line's service is described, one to a line: the engine turns ";" into the provider's
    // line break, and a note of several services naming only the last would misdescribe the others.
    const std::string descricao = Txt(i, "DESCRICAO").empty() ? Txt(i, "DESCRICAOSERVICO") : Txt(i, "DESCRICAO");
    // The separator goes only between texts: "A" and "B" give "A;B", and a line without a
    // description leaves no empty entry.
    if (!descricao.empty()) s.Discriminacao += (s.Discriminacao.empty() ? "" : ";") + descricao;
    s.CodigoTributacaoMunicipio = Txt(i, "CODMUNICIPAL");
    s.CodigoCnae = provedorNFSe_ == "ISS.NET" && homologacao ? "6511102" : Txt(i, "CNAECODIGO");
    // The current value is passed as the fallback, so a line with an unknown code keeps what an
    // earlier line, or the engine, had set.
    s.ExigibilidadeISS = Exigibilidade(i.GetCampo("EXIGIBILIDADEISS").TryInt64().value_or(0), s.ExigibilidadeISS);
    // A line without a municipality of incidence does not erase the one set by an earlier line.
    if (const auto inc = i.GetCampo("CODMUNINCIDENCIA").TryInt64().value_or(0); inc > 0)
      s.MunicipioIncidencia = static_cast<int>(inc);
    auto& linha = s.ItemServico.New();
    linha.Quantidade = Num(i, "QUANTIDADE");
    linha.Descricao = Txt(i, "DESCRICAOSERVICO") + " " + Txt(i, "DESCRICAOCOMPLEMENTAR");
    linha.CodServ = Txt(i, "CODMUNICIPAL");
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
  // The flag and the amount below agree: when the tax is not withheld nothing was added to
  // issRetido, so it goes out as zero.
  v.IssRetido = retido ? np::stRetencao : np::stNormal;
  v.ValorIssRetido = Din(issRetido);
  v.OutrasRetencoes = Din(outras);
  v.DescontoIncondicionado = Din(descInc);
  v.DescontoCondicionado = Din(descCond);
  v.BaseCalculo = Din(base);
  v.ValorIss = Din(iss);
  v.ValorLiquidoNfse = Din(liquido);
  s.ResponsavelRetencao = np::rtTomador;
  s.CodigoMunicipio = provedorNFSe_ == "ISS.NET" && homologacao ? "999" : Txt(r, "CODMUNICIPIO");
  const auto pais = r.GetCampo("CODPAIS").TryInt64().value_or(0);
  // A record without a country gets 1058, the same code given to the taker together with "BRASIL".
  s.CodigoPais = pais != 0 ? static_cast<int>(pais) : 1058;
}

// Asks the municipality for the record's RPS; true when it answered with the note, which the
// record then takes (its XML, verification code, status and number).
bool TNFSeXUtil::ConsultaRps(TNFSe& r) {
  auto& motor = NFSe();
  const auto rps = r.GetCampo("NUMERORPS").TryInt64().value_or(0);
  // The date matters only where the municipality's RPS number carries the year; a record without
  // one is asked for under the current year.
  const auto emissao =
      r.GetCampo("DATAEMISSAO").IsEmptyOrNull() ? qv::data::Date::Hoje() : r.GetCampo("DATAEMISSAO").AsDate();
  // Emptied before asking, so that whatever the list holds afterwards came from this answer.
  motor.NotasFiscais().Clear();
  motor.ConsultarNFSePorRps(NumeroRpsConsulta(emissao, rps), Txt(r, "SERIE"), "1", "");
  // The reply stays in the engine after the return: on false, Enviar reads its ArquivoRetorno and
  // ConsultaNFSePorRPS its error lines.
  const auto& c = motor.WebService().ConsultaNFSeporRps;
  // False covers a failed query as well as a successful one without a note; in both cases the
  // record is untouched.
  if (!c.Sucesso || !motor.NotasFiscais().Count()) return false;
  // Taken as a copy, since Clear destroys the note that holds it.
  const std::string xml = motor.NotasFiscais()[0].XmlNfse();
  motor.NotasFiscais().Clear();
  // The note is read again from the very XML that is stored, so status and number match it. It is
  // left in the list on purpose: both callers show it to the user.
  motor.NotasFiscais().LoadFromString(xml, true);
  const auto& nota = motor.NotasFiscais()[0].NFSe();
  r.SetCampo("XML", Variant(xml));
  r.SetCampo("PROTOCOLO", Variant(c.CodigoVerificacao));
  r.SetCampo("SITUACAO", Variant(std::int64_t{SituacaoDaConsulta(nota.SituacaoNfse)}));
  r.SetCampo("NUMERONFSE", Variant(nota.Numero));
  r.SetCamposCarregados(true);
  r.Atualiza();
  return true;
}

// Runs in stages: refuse a note past the sent status, settle an earlier send still in doubt,
// issue, record the outcome, then do the optional work of accounting, printing and e-mail. A
// failure up to the recording decides the note's status; a later one is only shown.
void TNFSeXUtil::Enviar(TNFSe& r) {
  const auto situacao = r.GetCampo("SITUACAO").TryInt64().value_or(0);
  if (situacao > kNFSeEnviada) {
    Erro("NFS-e já emitida.");
    return;
  }
  Espera espera("Enviando. Aguarde ...");
  if (situacao == kNFSeEnviada) {
    // A send whose outcome was never read: the municipality may hold the note already, and a
    // second issue of the same RPS must not happen. Sent again only when it answers without it.
    if (ConsultaRps(r)) {
      espera.Fecha();
      // Present because ConsultaRps returned true, which it does only after loading the note into
      // the list.
      auto& nota = NFSe().NotasFiscais()[0];
      Informa(Retorno(&nota) + Linhas({std::string(TextoSituacao(nota.NFSe().SituacaoNfse))}));
      return;
    }
    // No return text means the question itself went unanswered, so the doubt remains and nothing
    // is sent. With a text the municipality did answer, without the note, and the flow goes on to
    // a new issue.
    if (NFSe().WebService().ConsultaNFSeporRps.ArquivoRetorno.empty()) {
      espera.Fecha();
      Informa("Lote em processamento. Aguarde alguns segundos e consulte a nota.\r\n" +
              LinhasErro(NFSe().WebService().ConsultaNFSeporRps.Erros));
      return;
    }
  }
  // The company's own counter: two sends in the same second never share a batch.
  const int lote = TNFSe::ProximoLote();
  // Placed after the query above, which empties the list this call fills.
  PreencheNFSe(r);
  auto& motor = NFSe();
  motor.Emitir(std::to_string(lote), ModoEnvio(), false);
  const auto& e = motor.WebService().Emite;
  try {
    // Tested before the general error branch because X999 is itself in the error list. In the
    // other order the record would not be kept as sent, and the next attempt would issue again
    // without asking first.
    if (SemResposta(e)) {
      // The request went out and no readable answer came back: the municipality may have issued
      // the note, so it stays sent with its batch, to be asked for before any new send.
      RegistraLoteEmProcessamento(r, lote, e.Protocolo);
      r.SetCamposCarregados(true);
      r.Atualiza();
      espera.Fecha();
      Informa("Lote em processamento. Aguarde alguns segundos e consulte a nota.\r\n" + LinhasErro(e.Erros));
      return;
    }
    // An answer of the municipality that lists errors leaves the record as it was, so it can be
    // corrected and sent again under a new batch number.
    if (e.Erros.Count()) {
      espera.Fecha();
      Informa(LinhasErro(e.Erros));
      return;
    }
    if (!e.Sucesso) {
      espera.Fecha();
      Erro("Falha ao gerar NFS-e!");
      return;
    }
    // Copied before the list is cleared, then loaded again so that the list holds the note as
    // issued for the message and the printing below.
    const std::string xml = motor.NotasFiscais()[0].XmlNfse();
    motor.NotasFiscais().Clear();
    motor.NotasFiscais().LoadFromString(xml, true);
    RegistraEmissao(r, e, xml);
    r.SetCamposCarregados(true);
    r.Atualiza();
  } catch (const std::exception&) {
    // The municipality had accepted the note when reading or saving it failed, so it is kept as a
    // batch in process; the next Enviar then asks for the RPS before issuing.
    RegistraLoteEmProcessamento(r, lote, e.Protocolo);
    r.SetCamposCarregados(true);
    r.Atualiza();
    espera.Fecha();
    Informa("Lote em processamento. Aguarde alguns segundos e consulte a nota.");
    return;
  }
  // The note is authorised and saved: what follows can only be reported, never undo it.
  try {
    if (qv::app::TDominio::UsaDominio()) {
      qv::reports::TConsulta consulta;
      const auto codigo = r.GetCampo("CODIGO").TryInt64().value_or(0);
      // The XML is read back from the database rather than taken from memory, which works because
      // Atualiza has already run; no result means nothing is sent to the accounting side.
      if (auto x = consulta.GetXMLNFSe(static_cast<int>(codigo), true))
        qv::nfe::driver::EnviaContabilidade(qv::app::kModuloNFSe, codigo, x->Valor().AsString());
    }
  } catch (const std::exception& ex) {
    // Reported without leaving the method: the result message, printing and e-mail still follow.
    Erro(std::string("Integração contábil: ") + ex.what());
  }
  espera.Fecha();
  Informa(Retorno(motor.NotasFiscais().Count() ? &motor.NotasFiscais()[0] : nullptr));
  try {
    // Printing has to come before the e-mail, because EnviaEmail empties the engine's list when it
    // ends and there would be nothing left to print.
    if (EnvioSimplificadoImprime && motor.NotasFiscais().Count()) motor.NotasFiscais().Imprimir();
    // The question is asked only when the option is on; a refusal skips the sending.
    if (EnvioSimplificadoEnviaEmail &&
        qv::ui::service().message(qv::ui::MessageKind::Question, QStringLiteral("Deseja enviar Email do documento?")))
      EnviaEmail(r);
  } catch (const std::exception& ex) {
    Erro(ex.what());
  }
}

void TNFSeXUtil::Consulta(TNFSe& r, bool IsNFSeEmpty) { ConsultaNFSePorRPS(r, IsNFSeEmpty); }

void TNFSeXUtil::ConsultaNFSePorRPS(TNFSe& r, bool) {
  auto& motor = NFSe();
  // Runs at the end of the method, after the messages that read the note ConsultaRps left in the
  // list.
  struct Limpa {
    np::TZIRoNFSeX& m;
    ~Limpa() { m.NotasFiscais().Clear(); }
  } limpa{motor};
  Espera espera("Consultando NFS-e ...");
  try {
    const bool achou = ConsultaRps(r);
    const auto& c = motor.WebService().ConsultaNFSeporRps;
    // Both tests are needed: a query can fail and still leave a note in the list, and that note is
    // then shown below.
    if (!achou && !motor.NotasFiscais().Count()) {
      // Nothing came back to read: the municipality's own lines say why.
      espera.Fecha();
      // snSubstituido is passed only for its text: TextoSituacao gives "Não Localizada" for any
      // status other than normal and cancelled. The record's status is not changed here.
      Informa(Linhas({" Retorno:", std::string(TextoSituacao(np::snSubstituido))}) + LinhasErro(c.Erros));
      return;
    }
    auto* nota = &motor.NotasFiscais()[0];
    espera.Fecha();
    Informa(Retorno(nota) + Linhas({std::string(TextoSituacao(nota->NFSe().SituacaoNfse))}));
  } catch (const std::exception& ex) {
    const std::string m = ex.what();
    // An exception without a text is shown as a batch in process; one with a text keeps it under
    // the NFS-e title.
    if (m.empty()) throw qv::core::AppError("Lote em processamento. Aguarde alguns segundos e consulte a nota.");
    throw qv::core::AppError("Erro na NFSE", m);
  }
}

// Asks for the reason, builds the request from the record and its stored XML, sends it and marks
// the record only when the municipality accepts. False means the note was not cancelled.
bool TNFSeXUtil::Cancelar(TNFSe& r) {
  if (r.GetCampo("SITUACAO").TryInt64().value_or(0) == kNFSeCancelada)
    throw qv::core::AppError("Quorvane", "NFS-e já cancelada anteriormente.");
  auto& motor = NFSe();
  struct Limpa {
    np::TZIRoNFSeX& m;
    ~Limpa() { m.NotasFiscais().Clear(); }
  } limpa{motor};
  Espera espera("Cancelando NFS-e ...");
  const auto motivo = apoio::Motivo();
  // Giving up, or a reason with code 0, ends here before anything is sent.
  if (!motivo || motivo->first == 0) return false;
  const std::string codigo = CodigoCancelamento(motor.Configuracoes().Geral().Provedor, motivo->first);

  motor.NotasFiscais().Clear();
  motor.NotasFiscais().LoadFromString(TNFSe::XmlArmazenado(Txt(r, "XML")), false);
  // Stands in when the stored XML gives no note: the request then carries the record's number,
  // series and value, with the key and the verification code empty. It is declared outside the
  // choice because carregada may refer to it.
  np::TNFSe vazia;
  const np::TNFSe& carregada = motor.NotasFiscais().Count() ? motor.NotasFiscais()[0].NFSe() : vazia;
  // Holds its own copy of the data, so it can still be read for the final message.
  const auto pedido = PedidoCancelamento(r, carregada, codigo, motivo->second, motor.NotasFiscais().NumeroLote);
  // Set before the call so that the outcome rests on the cancellation's own reply, the one read
  // below. The setting stays off in this engine afterwards.
  motor.Configuracoes().Geral().ConsultaAposCancelar = false;
  motor.CancelarNFSe(pedido);
  try {
    const auto& c = motor.WebService().CancelaNFSe;
    // Errors are looked at before Sucesso, so a reply that brings any is shown and leaves the
    // note's status alone.
    if (c.Erros.Count()) {
      espera.Fecha();
      Informa(LinhasErro(c.Erros));
      return false;
    }
    if (!c.Sucesso) return false;
    // Saved before the message is put together, so trouble in showing the reply cannot lose an
    // accepted cancellation.
    r.SetCampo("SITUACAO", Variant(std::int64_t{kNFSeCancelada}));
    r.SetCamposCarregados(true);
    r.Atualiza();
    espera.Fecha();
    const auto& ret = *c.RetCancelamento;
    // A reply without a date has DataHora zero and shows an empty text instead of a formatted zero
    // date.
    Informa(Linhas({"Parâmetros de Envio", "Numero da NFSe: " + pedido.NumeroNFSe, "Série da NFSe : " + pedido.SerieNFSe,
                    " Retorno:", "Situação: " + ret.Situacao,
                    "Data/Hora: " + (ret.DataHora ? dfe::FormatDateTime("dd/mm/yyyy", ret.DataHora) : std::string()),
                    "Mensagem : " + ret.MsgCanc, "Link     : " + ret.Link}));
    return true;
  } catch (const qv::core::AppError&) {
    // Passed on unchanged to keep its own title and text; the handler below would wrap it as a
    // generic error.
    throw;
  } catch (const std::exception& ex) {
    const std::string m = ex.what();
    if (m.empty()) throw qv::core::AppError("Lote em processamento. Aguarde alguns segundos e consulte a nota.");
    throw qv::core::AppError("Erro na NFSE", m);
  }
}

}  // namespace qv::servicos
