/*
 * Writes payment validator requests as XML and reads requests and answers back into their models.
 * Each request writer passes its method name and parameters to Gerar, which lays the common
 * envelope around them, and AsXMLString returns the text. In the other direction SetXML and
 * SetAsXMLString hand the text to a reader that fills the model in place. Fields that a reader
 * does not touch keep their earlier values, so a reused model has to be cleared by its caller.
 */
#include "engines/core/comp/VFPe.h"

#include "engines/core/DFeException.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <charconv>
#include <cstdio>

namespace dfe {

using namespace dfeConversao;

namespace detail_vfpe {

constexpr const char* kComponente = "VFP-e";

// Lets a generator be used again: earlier output would otherwise remain, and old alerts would make
// Gerar report failure for a request that raised none.
void Preparar(TGerador& g) {
  g.ArquivoFormatoXML.clear();
  g.ArquivoFormatoTXT.clear();
  g.LayoutArquivoTXT.clear();
  g.ListaDeAlertas.clear();
}

// Every request: the method, the validator key as constructor, then the parameters.
template <typename F>
bool Gerar(TGerador& g, int identificador, const std::string& chave, const std::string& comando, F parametros) {
  Preparar(g);
  TMetodo metodo(g);
  // Keeps GerarMetodo from opening "Parametros" at once, because the constructor has to come
  // between the opening of "Metodo" and its parameters. Gerar then opens and closes that group
  // itself.
  metodo.AdicionarParametros = false;
  metodo.GerarMetodo(identificador, kComponente, comando);
  TConstrutor(g).GerarConstructor("chaveAcessoValidador", chave);
  g.wGrupo("Parametros");
  TParametro p(g);
  // The callback runs here, before Gerar returns, so the writers' lambdas can hold the model by
  // reference.
  parametros(p);
  g.wGrupo("/Parametros");
  metodo.FinalizarMetodo();
  // True means no field raised an alert. The text is complete in either case.
  return g.ListaDeAlertas.empty();
}

std::string Str(TLeitor& l, const char* tag) { return l.rCampo(tcStr, tag).AsString(); }
// The value is read as 64 bits and narrowed through Estreito instead of a bare cast.
int Int(TLeitor& l, const char* tag) { return qv::text::Estreito<int>(l.rCampo(tcInt, tag).AsInt64(), tag); }
qv::data::Currency De2(TLeitor& l, const char* tag) {
  return qv::data::ValorDoCampo(l.rCampo(tcDe2, tag).AsDouble(), tag);
}

}  // namespace detail_vfpe

using namespace detail_vfpe;

// Leaves "Integrador", "Componente" and "Metodo" open, so every call must be paired with
// FinalizarMetodo. "Identificador" is closed before the component starts and stands beside it.
void TMetodo::GerarMetodo(int Valor, const std::string& Componente, const std::string& Metodo) {
  FGerador.wGrupo("Integrador");
  FGerador.wGrupo("Identificador");
  FGerador.wCampo(tcStr, "", "Valor", 1, 99, 1, dfe::Variant(std::to_string(Valor)), "Valor do Identificador");
  FGerador.wGrupo("/Identificador");
  FGerador.wGrupo("Componente Nome=\"" + Componente + "\"");
  FGerador.wGrupo("Metodo Nome=\"" + Metodo + "\"");
  if (AdicionarParametros) FGerador.wGrupo("Parametros");
}

void TMetodo::FinalizarMetodo() {
  // AdicionarParametros must have the same value here as in GerarMetodo, or the groups will not
  // balance. Closing tags carry the element name without the Nome attribute.
  if (AdicionarParametros) FGerador.wGrupo("/Parametros");
  FGerador.wGrupo("/Metodo");
  FGerador.wGrupo("/Componente");
  FGerador.wGrupo("/Integrador");
}

// Writes one name and value pair. Tipo governs only how the value is written; the name is always
// text, and ParseTextoXML is passed for the value alone.
void TParametro::GerarParametro(const std::string& Nome, const dfe::Variant& Valor, TpcnTipoCampo Tipo,
                                bool ParseTextoXML) {
  FGerador.wGrupo("Parametro");
  FGerador.wCampo(tcStr, "", "Nome", 1, 99, 1, dfe::Variant(Nome), "Nome do Parâmetro");
  FGerador.wCampo(Tipo, "", "Valor", 1, 99, 1, Valor, "Valor do Parâmetro", ParseTextoXML);
  FGerador.wGrupo("/Parametro");
}

void TConstrutor::GerarConstructor(const std::string& Nome, const std::string& Valor) {
  FGerador.wGrupo("Construtor");
  // This "Parametros" group belongs to the constructor and is separate from the method's own,
  // which Gerar opens afterwards.
  FGerador.wGrupo("Parametros");
  FGerador.wGrupo("Parametro");
  FGerador.wCampo(tcStr, "", "Nome", 1, 99, 1, dfe::Variant(Nome), "Nome do Construtor");
  FGerador.wCampo(tcStr, "", "Valor", 1, 99, 1, dfe::Variant(Valor), "Valor do Construtor");
  FGerador.wGrupo("/Parametro");
  FGerador.wGrupo("/Parametros");
  FGerador.wGrupo("/Construtor");
}

// ---- Writers --------------------------------------------------------------------------------------

bool TEnviarPagamentoW::GerarXml() {
  const auto& m = FModelo;
  return Gerar(Gerador, m.Identificador, m.ChaveAcessoValidador, "EnviarPagamento", [&](TParametro& p) {
    p.GerarParametro("ChaveRequisicao", m.ChaveRequisicao);
    p.GerarParametro("Estabelecimento", m.Estabelecimento);
    p.GerarParametro("SerialPos", m.SerialPOS);
    p.GerarParametro("Cnpj", m.CNPJ);
    p.GerarParametro("IcmsBase", m.IcmsBase, tcDe2);
    // For this one validator key the total goes out as text with a decimal comma, so a ToString of
    // "10.5" is sent as "10,5". Other keys get the same amount as a tcDe2 number.
    if (m.ChaveAcessoValidador == ChaveValidadorValorTexto) {
      std::string v = m.ValorTotalVenda.ToString();
      for (auto& c : v)
        if (c == '.') c = ',';
      p.GerarParametro("ValorTotalVenda", v, tcStr);
    } else {
      p.GerarParametro("ValorTotalVenda", m.ValorTotalVenda, tcDe2);
    }
    p.GerarParametro("HabilitarMultiplosPagamentos", m.HabilitarMultiplosPagamentos, tcBoolStr);
    p.GerarParametro("HabilitarControleAntiFraude", m.HabilitarControleAntiFraude, tcBoolStr);
    p.GerarParametro("CodigoMoeda", m.CodigoMoeda);
    p.GerarParametro("EmitirCupomNFCE", m.EmitirCupomNFCE, tcBoolStr);
    p.GerarParametro("OrigemPagamento", m.OrigemPagamento);
  });
}

bool TStatusPagamentoW::GerarXml() {
  const auto& m = FModelo;
  return Gerar(Gerador, m.Identificador, m.ChaveAcessoValidador, "EnviarStatusPagamento", [&](TParametro& p) {
    p.GerarParametro("CodigoAutorizacao", m.CodigoAutorizacao);
    p.GerarParametro("Bin", m.Bin);
    p.GerarParametro("DonoCartao", m.DonoCartao);
    p.GerarParametro("DataExpiracao", m.DataExpiracao);
    p.GerarParametro("InstituicaoFinanceira", m.InstituicaoFinanceira);
    p.GerarParametro("Parcelas", m.Parcelas, tcInt);
    p.GerarParametro("CodigoPagamento", m.CodigoPagamento);
    p.GerarParametro("ValorPagamento", m.ValorPagamento, tcDe2);
    p.GerarParametro("idFila", m.IDFila, tcInt);
    p.GerarParametro("Tipo", m.Tipo);
    p.GerarParametro("UltimosQuatroDigitos", m.UltimosQuatroDigitos, tcInt);
  });
}

bool TVerificarStatusValidadorW::GerarXml() {
  const auto& m = FModelo;
  return Gerar(Gerador, m.Identificador, m.ChaveAcessoValidador, "VerificarStatusValidador", [&](TParametro& p) {
    p.GerarParametro("idFila", m.IDFila, tcInt);
    // Parameter names are written exactly as given, and their case differs between requests:
    // "cnpj" here, "Cnpj" in EnviarPagamento and "CNPJ" in RespostaFiscal. Unifying them would
    // change what is sent.
    p.GerarParametro("cnpj", m.CNPJ);
  });
}

bool TRespostaFiscalW::GerarXml() {
  const auto& m = FModelo;
  return Gerar(Gerador, m.Identificador, m.ChaveAcessoValidador, "RespostaFiscal", [&](TParametro& p) {
    p.GerarParametro("idFila", m.IDFila, tcInt);
    p.GerarParametro("ChaveAcesso", m.ChaveAcesso);
    p.GerarParametro("Nsu", m.Nsu);
    p.GerarParametro("NumerodeAprovacao", m.NumerodeAprovacao);
    p.GerarParametro("Bandeira", m.Bandeira);
    p.GerarParametro("Adquirente", m.Adquirente);
    p.GerarParametro("CNPJ", m.CNPJ);
    p.GerarParametro("ImpressaoFiscal", m.ImpressaoFiscal);
    p.GerarParametro("NumeroDocumento", m.NumeroDocumento);
  });
}

namespace detail_vfpe {
// Runs writer W over a model and returns its text on one pass without indentation. The result of
// GerarXml is not looked at, so a caller that needs the alerts has to run the writer itself.
template <typename W, typename M>
std::string Texto(const M& modelo) {
  W w(modelo);
  w.Opcoes().IdentarXML = false;
  w.GerarXml();
  return w.Gerador.ArquivoFormatoXML;
}
}  // namespace detail_vfpe

std::string TEnviarPagamento::AsXMLString() const { return Texto<TEnviarPagamentoW>(*this); }
std::string TStatusPagamento::AsXMLString() const { return Texto<TStatusPagamentoW>(*this); }
std::string TVerificarStatusValidador::AsXMLString() const { return Texto<TVerificarStatusValidadorW>(*this); }
std::string TRespostaFiscal::AsXMLString() const { return Texto<TRespostaFiscalW>(*this); }

// Only the fields that TEnviarPagamentoR reads are replaced. The two Habilitar flags, CodigoMoeda,
// EmitirCupomNFCE and OrigemPagamento keep their values.
void TEnviarPagamento::SetAsXMLString(const std::string& XML) {
  TEnviarPagamentoR r(*this);
  r.Leitor.Arquivo = XML;
  r.LerXml();
}

// ---- Readers --------------------------------------------------------------------------------------

bool TEnviarPagamentoR::LerXml() {
  auto& l = Leitor;
  l.Grupo = l.Arquivo;
  const std::string id = Str(l, "identificador");
  int n = 0;
  const auto r = std::from_chars(id.data(), id.data() + id.size(), n);
  // The identifier must be an integer from its first character to its last: "12" passes, while an
  // empty text, "12a" or a number too large for int raises. This comes before the first
  // assignment, so a refused text leaves the model unchanged.
  if (id.empty() || r.ec != std::errc() || r.ptr != id.data() + id.size())
    throw dfe::EConversao("'" + id + "' não é um valor inteiro válido");
  FModelo.Identificador = n;
  FModelo.ChaveAcessoValidador = Str(l, "chaveAcessoValidador");
  FModelo.ChaveRequisicao = Str(l, "chaveRequisicao");
  FModelo.Estabelecimento = Str(l, "Estabelecimento");
  FModelo.CNPJ = Str(l, "CNPJ");
  FModelo.SerialPOS = Str(l, "SerialPOS");
  FModelo.IcmsBase = De2(l, "IcmsBase");
  FModelo.ValorTotalVenda = De2(l, "ValorTotalVenda");
  return true;
}

bool TRespostaPagamentoR::LerXml() {
  auto& l = Leitor;
  l.Grupo = l.Arquivo;
  FModelo.IDPagamento = Int(l, "IDPagamento");
  FModelo.Mensagem = Str(l, "Mensagem");
  FModelo.StatusPagamento = Str(l, "StatusPagamento");
  FModelo.Retorno = Str(l, "retorno");
  // The integrator's part is read from the whole text, not from one of the fields above.
  FModelo.IntegradorResposta.LerResposta(l.Arquivo);
  return true;
}

bool TRespostaStatusPagamentoR::LerXml() {
  auto& l = Leitor;
  l.Grupo = l.Arquivo;
  // An answer that mentions neither word, in any case, is taken as the bare result: "12345"
  // becomes Retorno as it stands. IntegradorResposta is not touched then and keeps what it held.
  if (!qv::text::ContemSemCaixa(l.Arquivo, "retorno") && !qv::text::ContemSemCaixa(l.Arquivo, "Integrador")) {
    FModelo.Retorno = l.Arquivo;
  } else {
    FModelo.Retorno = Str(l, "retorno");
    FModelo.IntegradorResposta.LerResposta(l.Arquivo);
  }
  return true;
}

bool TRespostaVerificarStatusValidadorR::LerXml() {
  auto& l = Leitor;
  l.Grupo = l.Arquivo;
  auto& m = FModelo;
  // The fields from here to Tipo bear the names that TStatusPagamentoW sends as parameters, so a
  // renamed field has to be considered on both sides.
  m.CodigoAutorizacao = Str(l, "CodigoAutorizacao");
  m.Bin = Str(l, "Bin");
  m.DonoCartao = Str(l, "DonoCartao");
  m.DataExpiracao = Str(l, "DataExpiracao");
  m.InstituicaoFinanceira = Str(l, "InstituicaoFinanceira");
  m.Parcelas = Int(l, "Parcelas");
  m.UltimosQuatroDigitos = Int(l, "UltimosQuatroDigitos");
  m.CodigoPagamento = Str(l, "CodigoPagamento");
  m.ValorPagamento = De2(l, "ValorPagamento");
  m.IDFila = Int(l, "idFila");
  m.Tipo = Str(l, "Tipo");
  m.Retorno = Str(l, "retorno");
  m.IntegradorResposta.LerResposta(l.Arquivo);
  return true;
}

bool TRetornoRespostaFiscalR::LerXml() {
  auto& l = Leitor;
  l.Grupo = l.Arquivo;
  // The same test as for the payment status, except that the bare text is kept as the fiscal
  // answer's identifier.
  if (!qv::text::ContemSemCaixa(l.Arquivo, "retorno") && !qv::text::ContemSemCaixa(l.Arquivo, "Integrador")) {
    FModelo.IdRespostaFiscal = l.Arquivo;
  } else {
    FModelo.IdRespostaFiscal = Str(l, "retorno");
    FModelo.IntegradorResposta.LerResposta(l.Arquivo);
  }
  return true;
}

// ---- Answer models --------------------------------------------------------------------------------

void TRespostaPagamento::Clear() {
  // FXML is not cleared, so the last text received remains available after the parsed fields are
  // emptied.
  IntegradorResposta.Clear();
  IDPagamento = 0;
  Mensagem.clear();
  StatusPagamento.clear();
  Retorno.clear();
}
void TRespostaPagamento::SetXML(const std::string& v) {
  // The text is stored before it is read, so it is kept even when the reader raises. No Clear is
  // done here.
  FXML = v;
  TRespostaPagamentoR r(*this);
  r.Leitor.Arquivo = v;
  r.LerXml();
}

void TRespostaStatusPagamento::Clear() {
  IntegradorResposta.Clear();
  Retorno.clear();
}
void TRespostaStatusPagamento::SetXML(const std::string& v) {
  FXML = v;
  TRespostaStatusPagamentoR r(*this);
  r.Leitor.Arquivo = v;
  r.LerXml();
}

void TRespostaVerificarStatusValidador::Clear() {
  // Assigning a fresh object resets every field, including any added later, but would also lose
  // FXML. It is saved and restored so that this Clear behaves like those of the other answers.
  const std::string xml = FXML;
  *this = TRespostaVerificarStatusValidador();
  FXML = xml;
}
void TRespostaVerificarStatusValidador::SetXML(const std::string& v) {
  FXML = v;
  TRespostaVerificarStatusValidadorR r(*this);
  r.Leitor.Arquivo = v;
  r.LerXml();
}

void TRetornoRespostaFiscal::Clear() {
  IntegradorResposta.Clear();
  IdRespostaFiscal.clear();
}
void TRetornoRespostaFiscal::SetXML(const std::string& v) {
  FXML = v;
  // The reader is bound to this object and writes straight into it, so if reading raises, the
  // fields already read stay changed.
  TRetornoRespostaFiscalR r(*this);
  r.Leitor.Arquivo = v;
  r.LerXml();
}

}  // namespace dfe
