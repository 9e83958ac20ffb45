// The slip INI exchange of the component: what a job brings to the engine, and what the engine gives back of
// its settings and of a return read.
#include "bankslips/BoletoFCClass.h"
#include "bankslips/MotorBoleto.h"

#include "bankslips/BancoClass.h"
#include "bankslips/Campos.h"
#include "bankslips/Cedente.h"
#include "bankslips/CodigoBarras.h"
#include "bankslips/Configuracoes.h"
#include "bankslips/Titulo.h"
#include "bankslips/WebService.h"
#include "platform/data/Utf8.h"
#include "platform/os/IniFile.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"
#include "platform/text/Inteiro.h"

#include <cctype>
#include <filesystem>
#include <string>

namespace qv::boleto {

namespace {

namespace fs = std::filesystem;
using qv::data::Currency;
using qv::data::Date;
using qv::os::IniFile;

// Shared by the two bank checks in LerArqIni, one after the Banco section and one before the
// titles.
const char* const kBancoNaoDefinido = "Banco não definido ou não implementado no MotorBoleto!";

// "\xHH" as the character of that code (Latin-1, so any byte value stands for one character).
std::string SemEscapes(std::string_view texto) {
  std::string s;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    // Takes a backslash, x or X, and exactly two hexadecimal digits; anything short of that is
    // copied as it stands. The casts to unsigned char are needed because isxdigit is undefined for
    // negative values, which accented bytes can be.
    if (texto[i] == '\\' && i + 3 < texto.size() && (texto[i + 1] == 'x' || texto[i + 1] == 'X') &&
        std::isxdigit(static_cast<unsigned char>(texto[i + 2])) &&
        std::isxdigit(static_cast<unsigned char>(texto[i + 3]))) {
      // Append writes the character as UTF-8, so "\x41" becomes the single byte "A" and "\xE7"
      // becomes the two bytes of "ç". "\x0D\x0A" gives a real line break, which lets a job sent on
      // one line hold several INI lines.
      qv::data::utf8::Append(
          s, static_cast<char32_t>(qv::text::LeHexadecimal<unsigned>(texto.substr(i + 2, 2)).value_or(0)));
      // Three here and one from the loop pass over the four characters of the escape.
      i += 3;
      continue;
    }
    s += texto[i];
  }
  return s;
}

// The INI's value forms, each keeping the field's own value when the key is absent or malformed.
class Leitor {
 public:
  explicit Leitor(const IniFile& ini) : fIni(ini) {}
  bool Existe(std::string_view secao, std::string_view chave) const { return fIni.ValueExists(secao, chave); }
  // This overload leaves the field alone when the key is absent; the one below replaces it with a
  // given default. Which of the two a line uses decides whether an earlier value survives a new
  // job.
  void Texto(std::string_view secao, std::string_view chave, std::string& campo) const {
    if (Existe(secao, chave)) campo = fIni.ReadString(secao, chave);
  }
  std::string Texto(std::string_view secao, std::string_view chave, std::string_view padrao) const {
    return fIni.ReadString(secao, chave, padrao);
  }
  int Inteiro(std::string_view secao, std::string_view chave, int padrao) const {
    return fIni.ReadInteger(secao, chave, padrao);
  }
  void Logico(std::string_view secao, std::string_view chave, bool& campo) const {
    campo = fIni.ReadBool(secao, chave, campo);
  }
  template <class E>
  void Enumeracao(std::string_view secao, std::string_view chave, E& campo) const {
    // The field's present ordinal is the default, so an absent key writes back the same value.
    campo = static_cast<E>(fIni.ReadInteger(secao, chave, static_cast<int>(campo)));
  }
  template <class E>
  E Enumeracao(std::string_view secao, std::string_view chave, int padrao) const {
    return static_cast<E>(fIni.ReadInteger(secao, chave, padrao));
  }
  void Valor(std::string_view secao, std::string_view chave, Currency& campo) const {
    if (const auto v = Currency::Parse(fIni.ReadString(secao, chave))) campo = *v;
  }
  double Numero(std::string_view secao, std::string_view chave, double padrao) const {
    // The number goes through the money type, so it carries no more than four decimal places even
    // though the result is a double.
    const auto v = Currency::Parse(fIni.ReadString(secao, chave));
    return v ? v->ToDouble() : padrao;
  }
  Date Data(std::string_view secao, std::string_view chave, Date padrao) const {
    const auto d = Date::Parse(fIni.ReadString(secao, chave));
    return d ? *d : padrao;
  }
  // The address keys after `prefixo`, empty when absent.
  void Endereco(std::string_view secao, const std::string& prefixo, TPessoaEnderecoBoleto& e) const {
    // With the prefix "Sacado." the first key is "Sacado.Logradouro". CEP is left to the callers,
    // because the payer's is cut down to digits and the guarantor's is kept as written.
    e.Logradouro = Texto(secao, prefixo + "Logradouro", "");
    e.Numero = Texto(secao, prefixo + "Numero", "");
    e.Complemento = Texto(secao, prefixo + "Complemento", "");
    e.Bairro = Texto(secao, prefixo + "Bairro", "");
    e.Cidade = Texto(secao, prefixo + "Cidade", "");
    e.UF = Texto(secao, prefixo + "UF", "");
  }
  // "|" stands for a line break.
  std::vector<std::string> Linhas(std::string_view secao, std::string_view chave) const {
    std::vector<std::string> linhas;
    const std::string texto = fIni.ReadString(secao, chave);
    // An empty text means no lines at all. Without this test the loop would return one empty line,
    // and an absent OrientacoesBanco would then overwrite the bank's own.
    if (texto.empty()) return linhas;
    std::size_t i = 0;
    for (;;) {
      const std::size_t fim = texto.find('|', i);
      // "a|b" gives two lines and "a|" gives "a" and an empty one. On the last piece fim is npos,
      // and substr cuts the oversized length at the end of the text.
      linhas.push_back(texto.substr(i, fim - i));
      if (fim == std::string::npos) break;
      i = fim + 1;
    }
    return linhas;
  }

 private:
  // Held by reference, so the reader must not outlive the IniFile it was made from.
  const IniFile& fIni;
};


// Dates as the locale writes them; the zero date is the calendar's day 0.
std::string DataIni(Date d) { return d.IsZero() ? "30/12/1899" : d.ToString(); }

// The inverse of Linhas, with the bar between lines and none at the ends. A list holding one empty
// line becomes an empty text and is read back as no lines.
std::string ComLinhas(const std::vector<std::string>& linhas) {
  std::string s;
  for (std::size_t i = 0; i < linhas.size(); ++i) s += (i ? "|" : "") + linhas[i];
  return s;
}

}  // namespace

// Loads the INI from text or from a file, then applies its sections in a fixed order: beneficiary,
// options, bank, account, log, web service, titles and query filter. Values go straight into the
// engine's objects, so when a later section raises, what the earlier ones set stays in place, as
// do titles already created.
bool TMotorBoleto::LerArqIni(std::string_view AIniBoletos) {
  IniFile ini(IniFile::Dialeto::Memoria);
  // The argument counts as INI text when it has all three of these characters anywhere, and
  // otherwise as a file path. The test sees the raw argument, so brackets written as escapes do
  // not count.
  const bool texto = AIniBoletos.find('[') != std::string_view::npos &&
                     AIniBoletos.find(']') != std::string_view::npos && AIniBoletos.find('=') != std::string_view::npos;
  if (texto) {
    // Escapes are undone before parsing, so an escaped line break separates keys. A file's content
    // is loaded without this step.
    ini.Carregar(SemEscapes(AIniBoletos));
  } else {
    const std::size_t abre = AIniBoletos.find('<');
    const bool marcacao = abre != std::string_view::npos && AIniBoletos.find('>', abre) != std::string_view::npos;
    // Stops what cannot be a path before the disk is touched: markup, which is a '<' with a '>'
    // after it, an empty argument, or 255 bytes and more.
    if (marcacao || AIniBoletos.size() >= 255 || AIniBoletos.empty())
      throw EBoletoException("Texto INI informado não é válido.");
    const std::optional<std::string> conteudo = qv::text::LeArquivo(fs::path(std::string(AIniBoletos)));
    if (!conteudo) throw EBoletoException("Arquivo: " + std::string(AIniBoletos) + " não encontrado.");
    ini.Carregar(*conteudo);
  }
  const Leitor l(ini);
  bool lido = false;
  TCedente& c = *fCedente;

  if (ini.SectionExists("Cedente")) {
    lido = true;
    const int tipoPessoa = l.Inteiro("Cedente", "TipoPessoa", 1);
    // TipoInscricao wins over TipoPessoa. A number from 2 up is a company, and 1, 0 or the absence
    // of both keys is a person.
    c.TipoInscricao = l.Inteiro("Cedente", "TipoInscricao", tipoPessoa) > 1 ? TPessoaBoleto::pJuridica
                                                                            : TPessoaBoleto::pFisica;
    l.Texto("Cedente", "Nome", c.Nome);
    l.Texto("Cedente", "FantasiaCedente", c.FantasiaCedente);
    // Has to follow TipoInscricao, which decides whether the number is checked as a CNPJ or a CPF.
    // An invalid one raises and ends the reading here.
    if (l.Existe("Cedente", "CNPJCPF")) c.SetCNPJCPF(l.Texto("Cedente", "CNPJCPF", ""));
    l.Texto("Cedente", "Logradouro", c.Logradouro);
    l.Texto("Cedente", "Numero", c.NumeroRes);
    l.Texto("Cedente", "Bairro", c.Bairro);
    l.Texto("Cedente", "Cidade", c.Cidade);
    l.Texto("Cedente", "CEP", c.CEP);
    l.Texto("Cedente", "Complemento", c.Complemento);
    l.Texto("Cedente", "UF", c.UF);
    l.Texto("Cedente", "Telefone", c.Telefone);
    l.Texto("Cedente", "CodigoCedente", c.CodigoCedente);
    l.Texto("Cedente", "MODALIDADE", c.Modalidade);
    l.Texto("Cedente", "CODTRANSMISSAO", c.CodigoTransmissao);
    l.Texto("Cedente", "CONVENIO", c.Convenio);
    l.Enumeracao("Cedente", "CaracTitulo", c.CaracTitulo);
    l.Enumeracao("Cedente", "TipoCarteira", c.TipoCarteira);
    // Written as the kind's own code, read as its index: a traditional 1 comes back as book-entry 2.
    if (l.Existe("Cedente", "TipoDocumento")) c.TipoDocumento = l.Inteiro("Cedente", "TipoDocumento", 0) + 1;
    l.Texto("Cedente", "DigitoVerificadorAgenciaConta", c.DigitoVerificadorAgenciaConta);
    l.Enumeracao("Cedente", "IdentDistribuicao", c.IdentDistribuicao);
    l.Texto("Cedente", "Operacao", c.Operacao);
    // Unlike the keys around them, the Pix key and its kind are reset when absent, so neither
    // stays behind from an earlier job. The kind then goes back to tchNenhuma.
    c.PIX.Chave = l.Texto("Cedente", "PIX.Chave", "");
    c.PIX.TipoChavePIX = l.Enumeracao<TPIXTipoChave>("Cedente", "PIX.TipoChavePIX", 0);
    // The layout belongs to the printing component; with none attached the key is passed over.
    if (fBoletoFC) l.Enumeracao("Cedente", "LAYOUTBOL", fBoletoFC->LayOut);
    // Written as ResponEmissao, read as RespEmis: kept, callers rely on it.
    l.Enumeracao("Cedente", "RespEmis", c.ResponEmissao);
  }

  // One set of keys accepted in two sections. Banco is applied after BoletoConfig, so it wins
  // where both give the same key, and it is also the section GravarArqIni writes them to.
  const auto opcoes = [&](std::string_view secao) {
    l.Texto(secao, "PrefixArqRemessa", PrefixArqRemessa);
    l.Logico(secao, "Homologacao", Homologacao);
    l.Logico(secao, "ImprimirMensagemPadrao", ImprimirMensagemPadrao);
    l.Logico(secao, "LeCedenteRetorno", LeCedenteRetorno);
    l.Logico(secao, "LerNossoNumeroCompleto", LerNossoNumeroCompleto);
    l.Logico(secao, "RemoveAcentosArqRemessa", RemoveAcentosArqRemessa);
  };
  if (ini.SectionExists("BoletoConfig")) opcoes("BoletoConfig");

  if (ini.SectionExists("Banco")) {
    lido = true;
    const int numero = l.Inteiro("Banco", "Numero", 0);
    // Both keys carry the ordinal of TTipoCobranca, and IndiceBanco is preferred; TipoCobranca
    // serves as its default.
    const int indice = l.Inteiro("Banco", "IndiceBanco", l.Inteiro("Banco", "TipoCobranca", 0));
    const std::string local = l.Texto("Banco", "LocalPagamento", "");
    if (!local.empty()) fBanco->SetLocalPagamento(local);
    const std::vector<std::string> orientacoes = l.Linhas("Banco", "OrientacoesBanco");
    if (!orientacoes.empty()) fBanco->SetOrientacoesBanco(orientacoes);
    // The current value is the default, so the setter runs in any case but changes nothing when
    // the key is absent.
    fBanco->SetCasasDecimaisMoraJuros(l.Inteiro("Banco", "CasasDecimaisMoraJuros", fBanco->CasasDecimaisMoraJuros()));
    if (l.Existe("Banco", "DensidadeGravacao")) fBanco->SetDensidadeGravacao(l.Texto("Banco", "DensidadeGravacao", ""));
    l.Texto("Banco", "CIP", fBanco->CIP);
    opcoes("Banco");
    if (l.Existe("Banco", "CNAB"))
      LayoutRemessa = l.Inteiro("Banco", "CNAB", 1) == 0 ? TLayoutRemessa::c240 : TLayoutRemessa::c400;
    // The charge kind is preferred because it names a bank class directly. An index of 0 is
    // cobNenhum and leaves the choice to the bank number, and with neither given the bank already
    // set stays.
    if (indice >= 1)
      fBanco->SetTipoCobranca(static_cast<TTipoCobranca>(indice));
    else if (numero > 0)
      fBanco->SetTipoCobranca(GetTipoCobranca(numero));
    // Tested after the choice, so a job can define the bank of an engine that had none, while an
    // engine still without one is refused.
    if (qv::text::Apara(fBanco->Nome()) == "Não definido") throw EBoletoException(kBancoNaoDefinido);
    const int correspondente = l.Inteiro("Banco", "NumeroCorrespondente", 0);
    // These three overrides come after the charge kind, which decides the bank class they are
    // meant for. Zero or an absent key keeps the bank's own numbers.
    if (correspondente > 0) fBanco->BancoClass().NumeroCorrespondente = correspondente;
    const int versaoArquivo = l.Inteiro("Banco", "VersaoArquivo", 0);
    if (versaoArquivo > 0) fBanco->SetLayoutVersaoArquivo(versaoArquivo);
    const int versaoLote = l.Inteiro("Banco", "VersaoLote", 0);
    if (versaoLote > 0) fBanco->SetLayoutVersaoLote(versaoLote);
  }

  if (ini.SectionExists("Conta")) {
    lido = true;
    // The account section must follow Banco: SetConta and SetAgencia fill with zeros up to the
    // bank's sizes and refuse a longer number, so read earlier they would be measured against the
    // previous bank.
    if (l.Existe("Conta", "Conta")) c.SetConta(l.Texto("Conta", "Conta", ""));
    l.Texto("Conta", "DigitoConta", c.ContaDigito);
    if (l.Existe("Conta", "Agencia")) c.SetAgencia(l.Texto("Conta", "Agencia", ""));
    l.Texto("Conta", "DigitoAgencia", c.AgenciaDigito);
    l.Texto("Conta", "DigitoVerificadorAgenciaConta", c.DigitoVerificadorAgenciaConta);
  }

  // Applied like the others, but it does not set lido, and neither does BoletoConfig: an INI with
  // just these sections takes effect and still returns false.
  if (ini.SectionExists("ARQUIVOS")) {
    TArquivos& a = fConfiguracoes->Arquivos;
    l.Enumeracao("ARQUIVOS", "LogNivel", a.LogNivel);
    l.Texto("ARQUIVOS", "PathGravarRegistro", a.PathGravarRegistro);
    l.Texto("ARQUIVOS", "NomeArquivoLog", a.NomeArquivoLog);
  }

  if (ini.SectionExists("WEBSERVICE")) {
    lido = true;
    TCedenteWS& ws = c.CedenteWS;
    TWebService& w = fConfiguracoes->WebService;
    l.Texto("WEBSERVICE", "ClientID", ws.ClientID);
    l.Texto("WEBSERVICE", "ClientSecret", ws.ClientSecret);
    l.Texto("WEBSERVICE", "KeyUser", ws.KeyUser);
    l.Logico("WEBSERVICE", "IndicadorPix", ws.IndicadorPix);
    l.Texto("WEBSERVICE", "Scope", ws.Scope);
    l.Enumeracao("WEBSERVICE", "Ambiente", w.Ambiente);
    // The setter is called only when the key is there, so an INI without it keeps the current
    // choice; the same holds for ArquivoPFX below. The decltype takes the enumeration from the
    // getter.
    if (l.Existe("WEBSERVICE", "SSLHttpLib"))
      w.SetSSLHttpLib(l.Enumeracao<decltype(w.SSLHttpLib())>("WEBSERVICE", "SSLHttpLib", 0));
    l.Texto("WEBSERVICE", "ArquivoCRT", w.ArquivoCRT);
    l.Texto("WEBSERVICE", "ArquivoKEY", w.ArquivoKEY);
    if (l.Existe("WEBSERVICE", "ArquivoPFX")) w.SetArquivoPFX(l.Texto("WEBSERVICE", "ArquivoPFX", ""));
  }

  if (ini.SectionExists("Titulo") || ini.SectionExists("Titulo1")) {
    lido = true;
    // Repeated here because a job may bring titles without a Banco section and rely on the bank
    // set before.
    if (fBanco->Nome() == "Não definido") throw EBoletoException(kBancoNaoDefinido);
    // Titles are numbered from 1 without gaps, and the first section lacking NumeroDocumento ends
    // the list: with Titulo1, Titulo2 and Titulo4, the fourth is not read. "FIM" is the default
    // that marks the end, so it cannot serve as a document number.
    for (int n = 1;; ++n) {
      std::string s = "Titulo" + std::to_string(n);
      std::string numeroDocumento = l.Texto(s, "NumeroDocumento", "FIM");
      // The first title may also sit in the unnumbered section. n stays 1, so the next one is
      // still looked for in Titulo2.
      if (numeroDocumento == "FIM" && n == 1) {
        s = "Titulo";
        numeroDocumento = l.Texto(s, "NumeroDocumento", "FIM");
      }
      if (numeroDocumento == "FIM") break;
      // Nothing in this method empties the list first, so the titles of this INI join those
      // already there.
      TTitulo& t = CriarTituloNaLista();
      // The bare defaults in this block are ordinals, so they depend on the order of each
      // enumeration: 1 is atNao, the payer's 2 is pOutras, TipoImpressao 1 is tipNormal, and
      // CodigoNegativacao 3 is cnNaoProtestar.
      t.Aceite = l.Enumeracao<TAceiteTitulo>(s, "Aceite", 1);
      t.Sacado.Pessoa = l.Enumeracao<TPessoaBoleto>(s, "Sacado.Pessoa", 2);
      t.OcorrenciaOriginal.Tipo = l.Enumeracao<TTipoOcorrencia>(s, "OcorrenciaOriginal.TipoOcorrencia", 0);
      t.SetTipoDiasProtesto(l.Enumeracao<TTipoDiasIntrucao>(s, "TipoDiasProtesto", 0));
      t.SetTipoDiasNegativacao(l.Enumeracao<TTipoDiasIntrucao>(s, "TipoDiasNegativacao", 0));
      t.TipoImpressao = l.Enumeracao<TTipoImpressao>(s, "TipoImpressao", 1);
      t.TipoDesconto = l.Enumeracao<TTipoDesconto>(s, "TipoDesconto", 0);
      t.TipoDesconto2 = l.Enumeracao<TTipoDesconto>(s, "TipoDesconto2", 0);
      t.TipoDesconto3 = l.Enumeracao<TTipoDesconto>(s, "TipoDesconto3", 0);
      t.CarteiraEnvio = l.Enumeracao<TCarteiraEnvio>(s, "CarteiraEnvio", 0);
      t.MultaValorFixo = l.Inteiro(s, "MultaValorFixo", 0) != 0;
      t.CodigoNegativacao = l.Enumeracao<TCodigoNegativacao>(s, "CodigoNegativacao", 3);
      const Date hoje = Date::Hoje();
      // A missing or unreadable due, document or processing date becomes today. The other dates of
      // the title fall back to the zero date, which stands for none.
      t.SetVencimento(l.Data(s, "Vencimento", hoje));
      t.DataDocumento = l.Data(s, "DataDocumento", hoje);
      t.DataProcessamento = l.Data(s, "DataProcessamento", hoje);
      const std::string local(qv::text::Apara(l.Texto(s, "LocalPagamento", "")));
      // A blank text keeps the payment place the title was created with.
      if (!local.empty()) t.LocalPagamento = local;
      t.DataAbatimento = l.Data(s, "DataAbatimento", Date());
      t.DataDesconto = l.Data(s, "DataDesconto", Date());
      t.DataDesconto2 = l.Data(s, "DataDesconto2", Date());
      t.DataDesconto3 = l.Data(s, "DataDesconto3", Date());
      t.DataMoraJuros = l.Data(s, "DataMoraJuros", Date());
      t.DataMulta = l.Data(s, "DataMulta", Date());
      t.SetDiasDeProtesto(l.Inteiro(s, "DiasDeProtesto", 0));
      // A day count takes precedence: the date key is read only when the count is 0. Negativation
      // follows the same rule two lines down.
      if (t.DiasDeProtesto() == 0) t.SetDataProtesto(l.Data(s, "DataProtesto", Date()));
      t.SetDiasDeNegativacao(l.Inteiro(s, "DiasDeNegativacao", 0));
      if (t.DiasDeNegativacao() == 0) t.SetDataNegativacao(l.Data(s, "DataNegativacao", Date()));
      t.DataBaixa = l.Data(s, "DataBaixa", Date());
      t.DataLimitePagto = l.Data(s, "DataLimitePagto", Date());
      t.NumeroDocumento = numeroDocumento;
      l.Texto(s, "Especie", t.EspecieDoc);
      t.SetCarteira(qv::text::Apara(l.Texto(s, "Carteira", "")));
      t.SetNossoNumero(l.Texto(s, "NossoNumero", ""));
      t.NossoNumeroCorrespondente = l.Texto(s, "NossoNumeroCorrespondente", "");
      // A value that does not parse leaves the title's amount as it was, since the setter is then
      // not called.
      if (const auto v = Currency::Parse(l.Texto(s, "ValorDocumento", ""))) t.SetValorDocumento(*v);
      TSacado& p = t.Sacado;
      p.NomeSacado = l.Texto(s, "Sacado.NomeSacado", "");
      // Only the digits of the payer's tax number and CEP are kept, so punctuation in the job does
      // not matter; the guarantor's are stored as written.
      p.CNPJCPF = qv::text::SoDigitos(l.Texto(s, "Sacado.CNPJCPF", ""));
      l.Endereco(s, "Sacado.", p);
      p.CEP = qv::text::SoDigitos(l.Texto(s, "Sacado.CEP", ""));
      l.Texto(s, "Sacado.Email", p.Email);
      t.Mensagem = l.Linhas(s, "Mensagem");
      t.Detalhamento = l.Linhas(s, "Detalhamento");
      t.Informativo = l.Linhas(s, "Informativo");
      l.Texto(s, "EspecieMod", t.EspecieMod);
      l.Texto(s, "Instrucao1", t.Instrucao1);
      l.Texto(s, "Instrucao2", t.Instrucao2);
      l.Texto(s, "Instrucao3", t.Instrucao3);
      t.SetTotalParcelas(l.Inteiro(s, "TotalParcelas", t.TotalParcelas()));
      t.SetParcela(l.Inteiro(s, "Parcela", t.Parcela()));
      l.Valor(s, "ValorAbatimento", t.ValorAbatimento);
      l.Valor(s, "ValorDesconto", t.ValorDesconto);
      l.Valor(s, "ValorDesconto2", t.ValorDesconto2);
      l.Valor(s, "ValorDesconto3", t.ValorDesconto3);
      t.ValorMoraJuros = l.Numero(s, "ValorMoraJuros", t.ValorMoraJuros);
      l.Valor(s, "ValorIOF", t.ValorIOF);
      l.Valor(s, "ValorOutrasDespesas", t.ValorOutrasDespesas);
      l.Texto(s, "SeuNumero", t.SeuNumero);
      t.PercentualMulta = l.Numero(s, "PercentualMulta", t.PercentualMulta);
      t.SetCodigoMora(l.Texto(s, "CodigoMora", "1"));
      // Ordinal 2 is cjIsento, so a title whose job says nothing about interest is exempt.
      t.CodigoMoraJuros = l.Enumeracao<TCodigoJuros>(s, "CodigoMoraJuros", 2);
      t.SetCodigoGeracao(l.Texto(s, "CodigoGeracao", "2"));
      l.Texto(s, "Competencia", t.Competencia);
      l.Texto(s, "ArquivoLogoEmp", t.ArquivoLogoEmp);
      t.Verso = l.Inteiro(s, "Verso", 0) != 0;
      TSacadoAvalista& a = p.SacadoAvalista;
      a.Pessoa = l.Enumeracao<TPessoaBoleto>(s, "Sacado.SacadoAvalista.Pessoa", 2);
      a.NomeAvalista = l.Texto(s, "Sacado.SacadoAvalista.NomeAvalista", "");
      a.CNPJCPF = l.Texto(s, "Sacado.SacadoAvalista.CNPJCPF", "");
      l.Endereco(s, "Sacado.SacadoAvalista.", a);
      a.CEP = l.Texto(s, "Sacado.SacadoAvalista.CEP", "");
      a.Email = l.Texto(s, "Sacado.SacadoAvalista.Email", "");
      a.Fone = l.Texto(s, "Sacado.SacadoAvalista.Fone", "");
      a.InscricaoNr = l.Texto(s, "Sacado.SacadoAvalista.InscricaoNr", "");
      t.QrCode().emv = l.Texto(s, "QrCode.emv", "");
      t.QrCode().url = l.Texto(s, "QrCode.url", "");
      t.QrCode().txId = l.Texto(s, "QrCode.txId", "");
      // Ordinal 2 is tpNao_Aceita_Valor_Divergente: without the key, a payment that differs from
      // the slip's value is not accepted.
      t.TipoPagamento = l.Enumeracao<TTipo_Pagamento>(s, "TipoPagamento", 2);
      t.QtdePagamentoParcial = l.Inteiro(s, "QtdePagamentoParcial", 0);
      t.QtdeParcelas = l.Inteiro(s, "QtdeParcelas", 0);
      l.Valor(s, "ValorMinPagamento", t.ValorMinPagamento);
      l.Valor(s, "ValorMaxPagamento", t.ValorMaxPagamento);
      l.Valor(s, "PercentualMinPagamento", t.PercentualMinPagamento);
      l.Valor(s, "PercentualMaxPagamento", t.PercentualMaxPagamento);

      // The plain section describes one NF-e; the numbered ones follow, each up to the first without a key.
      const auto nfe = [&](const std::string& secao) {
        const std::string chave = l.Texto(secao, "ChaveNFe", "");
        // The key is what makes the section count. Returning before CriarNFeNaLista keeps an
        // absent section from leaving an empty record, and the result drives the loop below.
        if (chave.empty()) return false;
        TDadosNFeBoleto& d = t.CriarNFeNaLista();
        d.ChaveNFe = chave;
        d.NumNFe = l.Texto(secao, "NumNFe", "");
        l.Valor(secao, "ValorNFe", d.ValorNFe);
        d.EmissaoNFe = l.Data(secao, "EmissaoNFe", Date());
        return true;
      };
      const std::string base = "NFe" + std::to_string(n);
      // For the second title the sections are NFe2, NFe2-1, NFe2-2 and so on. The plain one's
      // result is ignored, so the numbered ones are tried even without it. The loop has no body
      // because its condition does the reading.
      nfe(base);
      for (int k = 1; nfe(base + "-" + std::to_string(k)); ++k) {
      }
    }
  }

  if (ini.SectionExists("ConsultaAPI")) {
    lido = true;
    TBoletoWSFiltroConsulta& f = fConfiguracoes->WebService.Filtro;
    // Cleared first so that no criterion of an earlier query remains. The checks below come later,
    // so a refused query leaves the old filter already gone.
    f.Clear();
    const std::string indicador = l.Texto("ConsultaAPI", "IndicadorSituacaoBoleto", "0");
    if (indicador == "0") throw EBoletoException("Nenhum Indicador de Situação definido para consulta!");
    // The key holds the ordinal of TIndicadorSituacaoBoleto: 1 isbAberto, 2 isbBaixado, 3
    // isbCancelado.
    f.indicadorSituacao = static_cast<TIndicadorSituacaoBoleto>(NumeroDoTexto(indicador).value_or(0));
    // Fills one period and returns its start as text, with "0" for a missing one. The start is
    // also the default of the end, so a start on its own asks for a single day.
    const auto periodo = [&](const char* inicio, const char* final, TDataPeriodo& p) {
      const std::string texto(qv::text::Apara(l.Texto("ConsultaAPI", inicio, "0")));
      p.DataInicio = Date::Parse(texto).value_or(Date());
      p.DataFinal = Date::Parse(l.Texto("ConsultaAPI", final, texto)).value_or(Date());
      return texto;
    };
    const std::string m = periodo("DataInicioMovimento", "DataFinalMovimento", f.dataMovimento);
    const std::string v = periodo("DataInicioVencimento", "DataFinalVencimento", f.dataVencimento);
    const std::string r = periodo("DataInicioRegistro", "DataFinalRegistro", f.dataRegistro);
    // One start date among the three periods is enough. An end date without its start does not
    // count, because only the start texts are compared.
    if (m == "0" && v == "0" && r == "0") throw EBoletoException("Nenhuma Data Definida para Consulta!");
    f.cnpjCpfPagador = l.Texto("ConsultaAPI", "cnpjCpfPagador", "");
    f.contaCaucao = l.Inteiro("ConsultaAPI", "ContaCaucao", 0);
    f.codigoEstadoTituloCobranca = l.Inteiro("ConsultaAPI", "CodigoEstadoTituloCobranca", 0);
    f.modalidadeCobranca = l.Inteiro("ConsultaAPI", "ModalidadeCobranca", 0);
    f.carteira = l.Inteiro("ConsultaAPI", "Carteira", 0);
    f.carteiraVariacao = l.Inteiro("ConsultaAPI", "CarteiraVariacao", 0);
    f.indiceContinuidade = l.Inteiro("ConsultaAPI", "IndiceContinuidade", 0);
  }
  // True when at least one section that sets lido was present, even if it held no known key.
  return lido;
}

// Builds the INI and returns it as text; saving it is left to GravarConfiguracao and
// GravarRetornoIni.
std::string TMotorBoleto::GravarArqIni(std::string_view DirIniRetorno, std::string_view NomeArquivo,
                                      bool SomenteConfig) {
  const fs::path arquivo =
      fs::path(std::string(DirIniRetorno)) / (NomeArquivo.empty() ? std::string("Retorno.ini") : std::string(NomeArquivo));
  IniFile ini(IniFile::Dialeto::Memoria);
  // An existing file is loaded first and the engine's values are written over it, so keys and
  // sections not written here survive.
  if (const auto existente = qv::text::LeArquivo(arquivo)) ini.Carregar(*existente);
  const TCedente& c = *fCedente;
  const auto w = [&](std::string_view secao, std::string_view chave, std::string_view valor) {
    ini.WriteString(secao, chave, valor);
  };
  // Enumerations go out as ordinals, the form that Leitor::Enumeracao casts back.
  const auto n = [&](std::string_view secao, std::string_view chave, int valor) { ini.WriteInteger(secao, chave, valor); };
  w("CEDENTE", "CNPJCPF", c.CNPJCPF());
  w("CEDENTE", "Nome", c.Nome);
  w("CEDENTE", "FantasiaCedente", c.FantasiaCedente);
  w("CEDENTE", "Logradouro", c.Logradouro);
  w("CEDENTE", "Numero", c.NumeroRes);
  w("CEDENTE", "Complemento", c.Complemento);
  w("CEDENTE", "Bairro", c.Bairro);
  w("CEDENTE", "Cidade", c.Cidade);
  w("CEDENTE", "UF", c.UF);
  w("CEDENTE", "CEP", c.CEP);
  w("CEDENTE", "Telefone", c.Telefone);
  w("CEDENTE", "CodigoCedente", c.CodigoCedente);
  w("CEDENTE", "MODALIDADE", c.Modalidade);
  w("CEDENTE", "CODTRANSMISSAO", c.CodigoTransmissao);
  w("CEDENTE", "CONVENIO", c.Convenio);
  w("CONTA", "Conta", c.Conta());
  w("CONTA", "DigitoConta", c.ContaDigito);
  w("CONTA", "Agencia", c.Agencia());
  w("CONTA", "DigitoAgencia", c.AgenciaDigito);
  w("CONTA", "DigitoVerificadorAgenciaConta", c.DigitoVerificadorAgenciaConta);
  n("CEDENTE", "CaracTitulo", static_cast<int>(c.CaracTitulo));
  n("CEDENTE", "TipoDocumento", c.TipoDocumento);
  n("CEDENTE", "TipoCarteira", static_cast<int>(c.TipoCarteira));
  // The code the reader takes (1 a person, 2 a company): the kind's ordinal would read a company back as a
  // person and refuse its CNPJ.
  n("CEDENTE", "TipoInscricao", c.TipoInscricao == TPessoaBoleto::pJuridica ? 2 : 1);
  n("CEDENTE", "IdentDistribuicao", static_cast<int>(c.IdentDistribuicao));
  n("CEDENTE", "ResponEmissao", static_cast<int>(c.ResponEmissao));
  w("CEDENTE", "Operacao", c.Operacao);
  w("CEDENTE", "PIX.Chave", c.PIX.Chave);
  n("CEDENTE", "PIX.TipoChavePIX", static_cast<int>(c.PIX.TipoChavePIX));
  n("BANCO", "Numero", fBanco->Numero());
  // Bank number and charge kind are both written; on reading, an index of 1 or more decides and
  // the number is not used to choose the bank.
  n("BANCO", "IndiceBanco", static_cast<int>(fBanco->TipoCobranca()));
  n("BANCO", "NumeroCorrespondente", fBanco->NumeroCorrespondente());
  n("BANCO", "VersaoArquivo", fBanco->LayoutVersaoArquivo());
  n("BANCO", "VersaoLote", fBanco->LayoutVersaoLote());
  w("BANCO", "OrientacoesBanco", ComLinhas(fBanco->OrientacoesBanco()));
  w("BANCO", "LocalPagamento", fBanco->LocalPagamento());
  n("BANCO", "CasasDecimaisMoraJuros", fBanco->CasasDecimaisMoraJuros());
  w("BANCO", "DensidadeGravacao", fBanco->DensidadeGravacao());
  w("BANCO", "CIP", fBanco->CIP);
  w("BANCO", "PrefixArqRemessa", PrefixArqRemessa);
  n("BANCO", "CNAB", LayoutRemessa == TLayoutRemessa::c240 ? 0 : 1);
  ini.WriteBool("BANCO", "Homologacao", Homologacao);
  ini.WriteBool("BANCO", "ImprimirMensagemPadrao", ImprimirMensagemPadrao);
  ini.WriteBool("BANCO", "LeCedenteRetorno", LeCedenteRetorno);
  ini.WriteBool("BANCO", "LerNossoNumeroCompleto", LerNossoNumeroCompleto);
  ini.WriteBool("BANCO", "RemoveAcentosArqRemessa", RemoveAcentosArqRemessa);
  const TArquivos& a = fConfiguracoes->Arquivos;
  n("ARQUIVOS", "LogNivel", static_cast<int>(a.LogNivel));
  w("ARQUIVOS", "PathGravarRegistro", a.PathGravarRegistro);
  w("ARQUIVOS", "NomeArquivoLog", a.NomeArquivoLog);
  const TWebService& ws = fConfiguracoes->WebService;
  w("WEBSERVICE", "ClientID", c.CedenteWS.ClientID);
  w("WEBSERVICE", "ClientSecret", c.CedenteWS.ClientSecret);
  w("WEBSERVICE", "KeyUser", c.CedenteWS.KeyUser);
  ini.WriteBool("WEBSERVICE", "IndicadorPix", c.CedenteWS.IndicadorPix);
  w("WEBSERVICE", "Scope", c.CedenteWS.Scope);
  n("WEBSERVICE", "Ambiente", static_cast<int>(ws.Ambiente));
  n("WEBSERVICE", "SSLHttpLib", static_cast<int>(ws.SSLHttpLib()));
  // With SomenteConfig the text ends at the settings and carries no title.
  if (!SomenteConfig) {
    for (std::size_t i = 0; i < fListadeBoletos.size(); ++i) {
      const TTitulo& t = *fListadeBoletos[i];
      // Numbered from 1, as the reader expects, while the list index starts at 0.
      const std::string s = "Titulo" + std::to_string(i + 1);
      w(s, "Sacado.Nome", t.Sacado.NomeSacado);
      w(s, "Sacado.CNPJCPF", t.Sacado.CNPJCPF);
      w(s, "Vencimento", DataIni(t.Vencimento()));
      w(s, "DataDocumento", DataIni(t.DataDocumento));
      w(s, "NumeroDocumento", t.NumeroDocumento);
      w(s, "DataProcessamento", DataIni(t.DataProcessamento));
      w(s, "NossoNumero", t.NossoNumero());
      w(s, "NossoNumeroCorrespondente", t.NossoNumeroCorrespondente);
      w(s, "Carteira", t.Carteira());
      w(s, "ValorDocumento", DecimalVirgula(t.ValorDocumento()));
      w(s, "DataOcorrencia", DataIni(t.DataOcorrencia));
      w(s, "DataCredito", DataIni(t.DataCredito));
      w(s, "DataBaixa", DataIni(t.DataBaixa));
      w(s, "DataMoraJuros", DataIni(t.DataMoraJuros));
      w(s, "ValorDespesaCobranca", DecimalVirgula(t.ValorDespesaCobranca));
      w(s, "ValorAbatimento", DecimalVirgula(t.ValorAbatimento));
      w(s, "ValorDesconto", DecimalVirgula(t.ValorDesconto));
      w(s, "ValorMoraJuros", DecimalVirgula(t.ValorMoraJuros));
      w(s, "ValorIOF", DecimalVirgula(t.ValorIOF));
      w(s, "ValorOutrasDespesas", DecimalVirgula(t.ValorOutrasDespesas));
      w(s, "ValorOutrosCreditos", DecimalVirgula(t.ValorOutrosCreditos));
      w(s, "ValorRecebido", DecimalVirgula(t.ValorRecebido));
      w(s, "SeuNumero", t.SeuNumero);
      // The kind goes out by its name, such as "toRemessaBaixar". The reader takes the kind as a
      // number from another key, OcorrenciaOriginal.TipoOcorrencia.
      w(s, "CodTipoOcorrencia", NomeTipoOcorrencia(t.OcorrenciaOriginal.Tipo));
      w(s, "DescricaoTipoOcorrencia", t.OcorrenciaOriginal.Descricao());
      // The reasons are numbered from 1 as MotivoRejeicao1, MotivoRejeicao2 and so on. No count is
      // written, so the first missing key marks the end.
      for (std::size_t k = 0; k < t.DescricaoMotivoRejeicaoComando.size(); ++k)
        w(s, "MotivoRejeicao" + std::to_string(k + 1), t.DescricaoMotivoRejeicaoComando[k]);
    }
  }
  return ini.Texto("\r\n");
}

namespace {

// The INI files the engine writes hold the web-service secret: owner-only, also a file that was there.
void GravaSomenteDono(const fs::path& arquivo, std::string_view texto) {
  const fs::perms dono = fs::perms::owner_read | fs::perms::owner_write;
  try {
    qv::text::GravaArquivo(arquivo, texto, dono);
  } catch (const qv::text::ErroGravacao& e) {
    // A failed write is passed on as the engine's own exception, so callers need not know the text
    // library's.
    throw EBoletoException(e.what());
  }
  std::error_code erro;
  // replace sets exactly these two permissions and drops any others the file had. The overload
  // with an error code does not throw for a file system error, since the text is already written.
  fs::permissions(arquivo, dono, fs::perm_options::replace, erro);
}

}  // namespace

bool TMotorBoleto::GravarConfiguracao(std::string_view DirIniRetorno, std::string_view NomeArquivo) {
  // Folder and name are joined as plain text, so DirIniRetorno has to end in a separator, unlike
  // in GravarRetornoIni. The last argument leaves the titles out.
  GravaSomenteDono(std::string(DirIniRetorno) + std::string(NomeArquivo), GravarArqIni({}, {}, true));
  // False is never returned: a failed write raises instead.
  return true;
}

std::string TMotorBoleto::GravarRetornoIni(std::string_view DirIniRetorno, std::string_view NomeArquivo) {
  // The path follows the same rule as in GravarArqIni, "Retorno.ini" included. The two must agree,
  // or the old content would be merged from one file and saved to another.
  const fs::path arquivo = fs::path(std::string(DirIniRetorno)) /
                           (NomeArquivo.empty() ? std::string("Retorno.ini") : std::string(NomeArquivo));
  // The whole text, with the old file merged in, is ready before the file is opened for writing.
  GravaSomenteDono(arquivo, GravarArqIni(DirIniRetorno, NomeArquivo));
  return arquivo.string();
}

}  // namespace qv::boleto
