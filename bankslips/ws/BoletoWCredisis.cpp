#include "bankslips/ws/BoletoWCredisis.h"

#include "bankslips/Cedente.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/Conversao.h"
#include "bankslips/MotorBoleto.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "engines/core/DFeAuxiliar.h"
#include "platform/text/Texto.h"

#include <tuple>

namespace qv::boleto {

using namespace dfeConversao;
using qv::data::Date;

namespace {

constexpr const char* kNsEnvelope = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* kNsServico = "urn:CredisisBoletoInterface-CredisisWebService";

dfe::Variant Data(Date d) { return dfe::Data(d.Serial()); }

std::string Ajusta(const std::string& s, std::size_t n) {
  const std::string a(qv::text::Apara(s));
  return a.size() > n ? a.substr(0, n) : std::string(n - a.size(), '0') + a;
}

std::string Especie(const std::string& e) {
  static const std::pair<const char*, const char*> kCodigos[] = {{"DMI", "03"}, {"DSI", "05"}, {"NP", "12"}, {"RC", "17"},
                                                                {"AP", "20"},  {"ME", "21"},  {"NF", "23"}};
  for (const auto& [sigla, codigo] : kCodigos)
    if (e == sigla) return codigo;
  return {};
}

[[noreturn]] void Recusa(const std::string& classe, TOperacao op) {
  throw EBoletoWSException(classe + "Operação " + OperacaoToStr(op) + " não Implementado para este Banco");
}

}  // namespace

std::string TBoletoW_Credisis::NossoNumeroComposto(const TTitulo& titulo, const std::string& agencia,
                                                   const std::string& convenio) {
  const std::string nn = qv::text::SoDigitos(titulo.NossoNumero());
  int soma = 0, peso = 2;
  for (auto it = nn.rbegin(); it != nn.rend(); ++it) {
    soma += (*it - '0') * peso;
    peso = peso == 9 ? 2 : peso + 1;
  }
  const int resto = soma % 11;
  const int digito = resto == 0 ? 1 : resto == 1 ? 0 : 11 - resto;
  return "097" + std::to_string(digito) + Ajusta(agencia, 4) + Ajusta(convenio, 6) + Ajusta(titulo.NossoNumero(), 6);
}

std::string TBoletoW_Credisis::DefinirSoapEnvelopeAttributes() {
  return std::string("xmlns:soapenv=\"") + kNsEnvelope + "\" xmlns:urn=\"urn:CredisisBoletoInterface\" xmlns:urn1=\"" +
         kNsServico + "\"";
}

void TBoletoW_Credisis::DefinirURL() {
  FPURL.clear();
  DefinirServicoEAction();
}

void TBoletoW_Credisis::DefinirServicoEAction() {
  FPURL = Endereco(std::string(kServidor) + "/v2/ws?wsdl");
  const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
  if (op != TOperacao::tpInclui) Recusa(ClassName(), op);
  FPSoapAction = "INCLUSAO";
}

void TBoletoW_Credisis::DefinirRootElement() {
  FPRootElement.clear();
  FPCloseRootElement.clear();
}

void TBoletoW_Credisis::GerarHeader() {}

void TBoletoW_Credisis::GerarDados() {
  if (!FTitulo) return;
  const TOperacao op = FBoleto->Configuracoes().WebService.Operacao;
  if (op != TOperacao::tpInclui) Recusa("TTitulo", op);
  const TTitulo& t = *FTitulo;
  const TCedente& c = FBoleto->Cedente();
  TGerador& g = FGerador;
  g.wGrupo("boletos");
  g.wGrupo("boleto");
  const TSacadoAvalista& a = t.Sacado.SacadoAvalista;
  if (!a.CNPJCPF.empty()) {
    g.wGrupo("avalista");
    g.wCampo(tcStr, "", "nome", 1, 40, 1, a.NomeAvalista);
    g.wCampoCNPJCPF("", "", a.CNPJCPF);
    g.wGrupo("/avalista");
  }
  const TSacado& s = t.Sacado;
  g.wGrupo("pagador");
  g.wCampo(tcStr, "", "nome", 1, 60, 1, s.NomeSacado);
  if (s.Pessoa == TPessoaBoleto::pJuridica) g.wCampo(tcStr, "", "nomeFantasia", 1, 60, 1, s.NomeSacado);
  g.wCampo(tcStr, "", "cpfCnpj", 1, 14, 1, std::string(qv::text::Apara(s.CNPJCPF)));
  g.wGrupo("endereco");
  g.wCampo(tcStr, "", "endereco", 1, 40, 1, s.Logradouro);
  g.wCampo(tcStr, "", "bairro", 1, 15, 1, s.Bairro);
  g.wCampo(tcStr, "", "cep", 8, 8, 1, s.CEP);
  g.wCampo(tcStr, "", "cidade", 1, 15, 1, s.Cidade);
  g.wCampo(tcStr, "", "uf", 2, 2, 1, s.UF);
  g.wCampo(tcStr, "", "numero", 2, 10, 1, s.Numero);
  g.wGrupo("/endereco");
  if (!s.Fone.empty()) {
    g.wGrupo("contatos");
    g.wGrupo("item");
    g.wCampo(tcStr, "", "contato", 2, 10, 1, s.Fone);
    g.wCampo(tcInt, "", "tipoContato", 1, 1, 1, 1);
    g.wGrupo("/item");
    g.wGrupo("/contatos");
  }
  g.wGrupo("/pagador");
  g.wCampo(tcStr, "", "documento", 11, 11, 1, t.NumeroDocumento);
  g.wCampo(tcDat, "", "dataEmissao", 10, 10, 1, Data(t.DataDocumento));
  g.wCampo(tcDat, "", "dataVencimento", 10, 10, 1, Data(t.Vencimento()));
  g.wCampo(tcDat, "", "dataLimitePagamento", 10, 10, 1, Data(t.DataLimitePagto));
  g.wCampo(tcDe2, "", "valor", 1, 15, 1, t.ValorDocumento());
  g.wCampo(tcStr, "", "nossonumero", 1, 30, 1, NossoNumeroComposto(t, c.Agencia(), c.Convenio));
  g.wCampo(tcInt, "", "quantidadeParcelas", 1, 1, 1, t.Parcela());
  g.wCampo(tcInt, "", "intervaloParcela", 1, 1, 1, t.TotalParcelas());
  const std::string especie = Especie(t.EspecieDoc);
  if (!especie.empty()) g.wCampo(tcStr, "", "codigoEspecie", 1, 15, 1, especie);
  g.wGrupo("protesto");
  const TCodigoNegativacao n = t.CodigoNegativacao;
  g.wCampo(tcStr, "", "tipo", 1, 1, 1,
           n == TCodigoNegativacao::cnProtestarCorrido ? "2" : n == TCodigoNegativacao::cnNegativarUteis ? "0" : "1");
  g.wCampo(tcInt, "", "dias", 1, 2, 1, t.DiasDeProtesto());
  g.wGrupo("/protesto");
  std::string instrucao;
  for (const std::string& l : t.Mensagem) instrucao += (instrucao.empty() ? "" : "\r\n") + l;
  g.wCampo(tcStr, "", "instrucao", 1, 100, 1, std::string(qv::text::Apara(instrucao)));
  auto carencia = [&](const char* grupo, double valor, Date data, int tipo) {
    g.wGrupo(grupo);
    g.wCampo(tcDe2, "", "valor", 1, 15, 1, valor);
    g.wGrupo("carencia");
    g.wCampo(tcInt, "", "dias", 1, 10, 1, std::abs(data.Serial() - t.Vencimento().Serial()));
    g.wCampo(tcInt, "", "tipo", 1, 10, 1, tipo);
    g.wGrupo("/carencia");
    g.wCampo(tcInt, "", "tipo", 1, 10, 1, tipo);
    g.wGrupo(std::string("/") + grupo);
  };
  if (t.PercentualMulta > 0 && t.DataMulta.Serial() > 0)
    carencia("multa", t.PercentualMulta, t.DataMulta,
             t.CodigoMulta == TCodigoMulta::cmValorFixo ? 1 : t.CodigoMulta == TCodigoMulta::cmPercentual ? 2 : 3);
  if (t.ValorMoraJuros > 0 && t.DataMoraJuros.Serial() > 0) {
    int tipo = 1;
    switch (t.CodigoMoraJuros) {
      case TCodigoJuros::cjTaxaMensal:
      case TCodigoJuros::cjTaxaDiaria: tipo = 2; break;
      case TCodigoJuros::cjIsento: tipo = 3; break;
      default: tipo = 1; break;
    }
    carencia("juros", t.ValorMoraJuros, t.DataMoraJuros, tipo);
  }
  const int tipoDesconto = t.CodigoDesconto == TCodigoDesconto::cdValorFixo ? 2
                           : t.CodigoDesconto == TCodigoDesconto::cdPercentual ? 1
                                                                                   : 3;
  const std::tuple<const char*, qv::data::Currency, Date> descontos[] = {
      {"desconto1", t.ValorDesconto, t.DataDesconto},
      {"desconto2", t.ValorDesconto2, t.DataDesconto2},
      {"desconto3", t.ValorDesconto3, t.DataDesconto3}};
  for (const auto& [grupo, valor, data] : descontos) {
    if (valor <= qv::data::Currency()) continue;
    g.wGrupo(grupo);
    g.wCampo(tcDe2, "", "valor", 1, 15, 1, valor);
    g.wCampo(tcDat, "", "data", 10, 10, 1, Data(data));
    g.wCampo(tcInt, "", "tipo", 1, 10, 1, tipoDesconto);
    g.wGrupo(std::string("/") + grupo);
  }
  g.wGrupo("/boleto");
  g.wGrupo("/boletos");
}

void TBoletoW_Credisis::DefinirEnvelopeSoap() {
  const std::string corpo = qv::text::SemDeclaracaoXml(FPDadosMsg);
  const TCedente& c = FBoleto->Cedente();
  const std::string& p = FPSoapVersion;
  FPEnvelopeSoap = "<" + p + ":Envelope " + FPSoapEnvelopeAtributtes + ">" + "  <" + p + ":Header>" +
                   "    <urn:Chave>" + "      <token>" + c.CedenteWS.ClientSecret + "</token>" + "      <convenio>" +
                   c.Convenio + "</convenio>" + "    </urn:Chave>" + "  </soapenv:Header>" + "<" + p + ":Body>" +
                   "  <urn1:gerarBoletos>" + "     <layout>default</layout>" + corpo + "  </urn1:gerarBoletos>" +
                   "</" + p + ":Body>" + "</" + p + ":Envelope>";
  FPMimeType.clear();
}

bool TRetornoEnvio_Credisis::LerRetorno(TBoletoRetornoWS& r) {
  RegistrarEnvio(r);
  try {
    TLeitor& l = FLeitor;
    const std::string envelope = std::string("SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") + kNsEnvelope + "\" xmlns:ns1=\"" +
                                 kNsServico + "\"";
    RemoverDoTexto({"ns1:", envelope});
    auto texto = [&](const char* tag) { return l.rCampo(tcStr, tag).AsString(); };
    TBoletoDadosRet& d = r.DadosRet;
    if (!l.rExtrai(1, "gerarBoletosResponse").empty()) {
      d.ControleNegocial.OriRetorno = texto("idWeb");
      d.ControleNegocial.NSU = texto("numeroSequencial");
      d.IDBoleto.NossoNum = texto("nossonumero");
      d.IDBoleto.LinhaDig = texto("linhaDigitavel");
      d.IDBoleto.CodBarras = texto("codigoBarras");
      d.TituloRet.DataLimitePagto =
          Date::FromSerial(static_cast<std::int32_t>(dfe::ParaDataHora(l.rCampo(tcDat, "dataLimitePagamento"))));
      r.CodRetorno = texto("code");
      d.Excecao = texto("message");
    } else if (!l.rExtrai(1, "buscarBoletosResponse").empty() && !l.rExtrai(2, "item").empty()) {
      d.ControleNegocial.OriRetorno = texto("idWeb");
      d.TituloRet.Sacado.CNPJCPF = texto("cpfCnpj");
      d.IDBoleto.NossoNum = texto("nossonumero");
      d.TituloRet.NumeroDocumento = texto("documento");
      d.TituloRet.Parcela = l.rCampo(tcInt, "parcela").AsInteger();
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace qv::boleto
