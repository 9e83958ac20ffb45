#include "bankslips/PIXBRCode.h"

#include "engines/core/DFeAuxiliar.h"
#include "platform/data/Utf8.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>

namespace qv::boleto {

namespace {

constexpr int kPix = 26, kOutro = 27, kAdicionais = 62, kCrc = 63, kReservados = 80;

// A number of exactly the text's digits; nullopt for anything else.
std::optional<int> Numero(std::string_view t) {
  int n = 0;
  if (t.empty()) return std::nullopt;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), n);
  if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return std::nullopt;
  return n;
}

int Inteiro(std::string_view t) { return Numero(qv::text::Apara(t)).value_or(0); }

std::string Aparado(std::string_view t) { return std::string(qv::text::Apara(t)); }

// Trimmed, cut to its first `maximo` characters, without accents or anything outside printable ASCII.
std::string TextoSimples(std::string_view t, std::size_t maximo) {
  return qv::text::RetirarAcentos(qv::data::utf8::Truncate(qv::text::Apara(t), maximo), true);
}

}  // namespace

// ---- TTLV

void TTLV::SetV(std::string_view v) { v_ = std::string(v.substr(0, 99)); }

std::string TTLV::AsString() const { return dfeAuxiliar::PreencherZeros(T, 2) + dfeAuxiliar::PreencherZeros(L(), 2) + v_; }

void TTLV::SetAsString(std::string_view texto) {
  const auto id = texto.size() >= 2 ? Numero(texto.substr(0, 2)) : std::nullopt;
  const auto tamanho = texto.size() >= 4 ? Numero(texto.substr(2, 2)) : std::nullopt;
  if (!id || !tamanho || static_cast<std::size_t>(*tamanho) != texto.size() - 4) {
    T = 0;
    v_.clear();
    throw EPixException("Texto TLV inválido");
  }
  T = static_cast<std::uint8_t>(*id);
  v_ = std::string(texto.substr(4));
}

// ---- TEMVList

std::string TEMVList::GetValueID(int id) const {
  if (id > 99) throw EPixException("O ID máximo para EMV é 99");
  const auto it = campos_.find(id);
  return it == campos_.end() ? std::string() : it->second;
}

void TEMVList::SetValueID(int id, std::string_view valor) {
  if (id > 99) throw EPixException("O ID máximo para EMV é 99");
  if (valor.size() > 99) throw EPixException("O tamanho máximo para conteúdo EMV é 99");
  if (valor.empty())
    campos_.erase(id);
  else
    campos_[id] = std::string(valor);
}

std::string TEMVList::AsString() const {
  std::string r;
  for (const auto& [id, valor] : campos_) {
    const std::string_view v = qv::text::Apara(valor);
    if (id < 0 || id > 99 || v.empty()) continue;
    TTLV campo;
    campo.T = static_cast<std::uint8_t>(id);
    campo.SetV(v);
    r += campo.AsString();
  }
  return r;
}

void TEMVList::SetAsString(std::string_view texto) {
  Limpa();
  const std::string_view t = qv::text::Apara(texto);
  std::size_t i = 0;
  while (i + 1 < t.size()) {
    const auto id = Numero(t.substr(i, 2));
    const auto tamanho = i + 4 <= t.size() ? Numero(t.substr(i + 2, 2)) : std::nullopt;
    if (!id || !tamanho || *tamanho < 1 || *tamanho > 99) throw EPixException("Texto EMV inválido");
    SetValueID(*id, t.substr(i + 4, static_cast<std::size_t>(*tamanho)));
    i += 4 + static_cast<std::size_t>(*tamanho);
  }
}

// ---- TBRCode

TBRCode::TBRCode() { AddDefaultValues(); }

void TBRCode::Clear() {
  Limpa();
  pix_.Limpa();
  outro_.Limpa();
  adicionais_.Limpa();
  reservados_.Limpa();
  AddDefaultValues();
}

void TBRCode::AddDefaultValues() {
  SetPayloadFormatIndicator(1);
  SetMerchantCategoryCode(0);
  SetTransactionCurrency(986);
  SetCountryCode("BR");
  SetTxId("");
}

void TBRCode::Erro(const std::string& mensagem) const {
  if (!IgnoreErrors) throw EPixException(mensagem);
}

int TBRCode::PayloadFormatIndicator() const { return Inteiro(GetValueID(0)); }
void TBRCode::SetPayloadFormatIndicator(int v) { SetValueID(0, dfeAuxiliar::PreencherZeros(v, 2)); }
int TBRCode::PointOfInformationMethod() const { return Inteiro(GetValueID(1)); }
void TBRCode::SetPointOfInformationMethod(int v) { SetValueID(1, dfeAuxiliar::PreencherZeros(v, 2)); }
void TBRCode::SetMerchantAccountInformationCards(std::string_view v) { SetValueID(14, v.substr(0, 14)); }
int TBRCode::MerchantCategoryCode() const { return Inteiro(GetValueID(52)); }

void TBRCode::SetMerchantCategoryCode(int v) {
  if ((v >= 1 && v <= 99) || v > 9999 || v < 0) throw EPixException("MCC fora da Faixa, 0100-9999");
  SetValueID(52, dfeAuxiliar::PreencherZeros(v, 4));
}

int TBRCode::TransactionCurrency() const { return Inteiro(GetValueID(53)); }
void TBRCode::SetTransactionCurrency(int v) { SetValueID(53, dfeAuxiliar::PreencherZeros(v, 3)); }

qv::data::Currency TBRCode::TransactionAmount() const {
  return qv::data::Currency::Parse(GetValueID(54)).value_or(qv::data::Currency());
}

void TBRCode::SetTransactionAmount(qv::data::Currency v) {
  SetValueID(54, v > qv::data::Currency() ? FormatarValorPIX(v) : std::string());
}

void TBRCode::SetCountryCode(std::string_view v) {
  std::string c = qv::text::Maiusculas(qv::data::utf8::Truncate(v, 2));
  while (qv::data::utf8::Length(c) < 2) c += ' ';
  SetValueID(58, c);
}

void TBRCode::SetMerchantName(std::string_view v) { SetValueID(59, TextoSimples(v, 25)); }
void TBRCode::SetMerchantCity(std::string_view v) { SetValueID(60, TextoSimples(v, 15)); }
void TBRCode::SetPostalCode(std::string_view v) { SetValueID(61, qv::text::SoDigitos(v)); }

void TBRCode::SetTxId(std::string_view v) {
  const std::string t = Aparado(v);
  if (!t.empty() && t != "***") {
    ValidarTxId(t);
    adicionais_.SetValueID(5, t);
  } else {
    adicionais_.SetValueID(5, "***");
  }
}

// A static code's reference label: up to 25 letters and digits, or "***" (set apart by SetTxId).
void TBRCode::ValidarTxId(std::string_view txid) const {
  const std::string m = VerificarTxId(txid, 25, 1);
  if (!m.empty()) Erro(m);
}

std::string TBRCode::Monta() const {
  const auto obrigatorio = [this](bool falta, const char* nome) {
    if (falta) Erro(std::string("Campo obrigatório, não informado: ") + nome);
  };
  obrigatorio(PayloadFormatIndicator() == 0, "PayloadFormatIndicator");
  obrigatorio(GetValueID(52).empty(), "MerchantCategoryCode");
  obrigatorio(TransactionCurrency() == 0, "TransactionCurrency");
  obrigatorio(Aparado(CountryCode()).empty(), "CountryCode");
  obrigatorio(MerchantName().empty(), "MerchantName");
  obrigatorio(MerchantCity().empty(), "MerchantCity");

  // The templates are put together on a copy: reading a payload is no writing of one.
  TEMVList topo = *this;
  const auto modelo = [&topo](int id, TEMVList lista, const char* gui) {
    if (lista.Vazia()) {
      topo.SetValueID(id, "");
      return;
    }
    if (gui) lista.SetValueID(0, gui);
    topo.SetValueID(id, lista.AsString());
  };
  modelo(kPix, pix_, "br.gov.bcb.pix");
  modelo(kOutro, outro_, "br.com.other");
  modelo(kAdicionais, adicionais_, nullptr);
  modelo(kReservados, reservados_, "br.com.other");
  topo.SetValueID(kCrc, "");
  const std::string texto = topo.AsString() + "6304";
  return texto + CalcularCRC16PIX(texto);
}

std::string TBRCode::AsString() const { return Monta(); }

void TBRCode::SetAsString(std::string_view texto) {
  Clear();
  // A code ends with its CRC (field 63, four hexadecimal digits) over everything before them, "6304"
  // included: a code mistyped or altered on the way is refused, not read into a payment.
  const std::string_view t = qv::text::Apara(texto);
  if (t.size() < 8 || t.substr(t.size() - 8, 4) != "6304") throw EPixException("BR Code sem o CRC (campo 63) no fim");
  const std::string lido63 = qv::text::Maiusculas(t.substr(t.size() - 4));
  const std::string calculado = CalcularCRC16PIX(t.substr(0, t.size() - 4));
  if (lido63 != calculado)
    throw EPixException("CRC do BR Code inválido: " + lido63 + ", o calculado é " + calculado);
  TEMVList lido;
  lido.SetAsString(t);
  // What was read stands over the defaults; the templates go to their own lists.
  for (int id = 0; id <= 99; ++id) {
    const std::string v = lido.GetValueID(id);
    if (!v.empty()) SetValueID(id, v);
  }
  const auto sublista = [this](int id, TEMVList& lista) {
    lista.Limpa();
    const std::string v = GetValueID(id);
    if (!v.empty()) lista.SetAsString(v);
  };
  sublista(kPix, pix_);
  sublista(kOutro, outro_);
  sublista(kAdicionais, adicionais_);
  sublista(kReservados, reservados_);
}

// ---- TPIXQRCodeDinamico

TPIXQRCodeDinamico::TPIXQRCodeDinamico() { AddDefaultValues(); }

void TPIXQRCodeDinamico::AddDefaultValues() {
  TBRCode::AddDefaultValues();
  SetPointOfInformationMethod(12);
}

void TPIXQRCodeDinamico::SetURL(std::string_view url) {
  std::string u = Aparado(url);
  if (u.rfind("https://", 0) == 0) u.erase(0, 8);
  pix_.SetValueID(25, u);
}

std::string TPIXQRCodeDinamico::AsString() const {
  if (URL().empty()) Erro("Campo obrigatório, não informado: URL");
  return Monta();
}

void TPIXQRCodeDinamico::ValidarTxId(std::string_view txid) const {
  const std::string m = VerificarTxId(txid, 35, 26);
  if (!m.empty()) Erro(m);
}

// ---- helpers

std::string FormatarValorPIX(qv::data::Currency valor) {
  // The money type's own text, at two places and without grouping.
  std::string t = valor.Arredonda(2).ToString();
  const auto ponto = t.find('.');
  if (ponto == std::string::npos) return t + ".00";
  t.append(2 - std::min<std::size_t>(2, t.size() - ponto - 1), '0');
  return t;
}

std::string CalcularCRC16PIX(std::string_view texto) {
  std::uint16_t crc = 0xFFFF;
  for (const char ch : texto) {
    crc ^= static_cast<std::uint16_t>(static_cast<unsigned char>(ch) << 8);
    for (int b = 0; b < 8; ++b) crc = (crc & 0x8000) ? static_cast<std::uint16_t>((crc << 1) ^ 0x1021) : static_cast<std::uint16_t>(crc << 1);
  }
  char r[8];
  std::snprintf(r, sizeof r, "%04X", crc);
  return r;
}

std::string VerificarTxId(std::string_view txid, int maximo, int minimo) {
  const std::string_view t = qv::text::Apara(txid);
  if (static_cast<int>(t.size()) < minimo) return "Chave TxId inferior a " + std::to_string(minimo) + " Caracteres";
  if (static_cast<int>(t.size()) > maximo) return "Chave TxId excede " + std::to_string(maximo) + " Caracteres";
  for (const char c : t)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return "Caracteres inválidos no TxId";
  return {};
}

}  // namespace qv::boleto
