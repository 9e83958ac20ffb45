#pragma once
// The Pix BR Code: an EMV merchant-presented payload of nested ID-length-value fields closed by a CRC-16, built
// from named properties and read back into them. The slip engine uses the dynamic form, whose Pix template points
// at the payment location the bank answered.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "bankslips/Enumeracoes.h"
#include "engines/core/DFeException.h"
#include "platform/data/Currency.h"

namespace qv::boleto {

class EPixException : public dfe::EException {
 public:
  using dfe::EException::EException;
};

// One field: its ID, a value of at most 99 characters (a longer one is cut when assigned) and its encoding.
class TTLV {
 public:
  std::uint8_t T = 0;
  const std::string& V() const { return v_; }
  void SetV(std::string_view v);
  std::uint8_t L() const { return static_cast<std::uint8_t>(v_.size()); }
  std::string AsString() const;
  // "String TLV inválida" when the ID or length is no number or the length is not the value's; the field is
  // then empty.
  void SetAsString(std::string_view texto);

 private:
  std::string v_;
};

// Fields by ID, at most one of each, encoded in the order of their IDs.
class TEMVList {
 public:
  virtual ~TEMVList() = default;
  // The value of field `id`; "O ID máximo para EMV é 99" above 99.
  std::string GetValueID(int id) const;
  // An empty value removes the field; IDs above 99 and values past 99 characters are refused.
  void SetValueID(int id, std::string_view valor);
  bool Vazia() const { return campos_.empty(); }
  void Limpa() { campos_.clear(); }
  virtual std::string AsString() const;
  // Reads a sequence of fields in place of the list's; "String EMV inválida" for an ID or length that is no
  // number (from 1 to 99 for a length). A last field shorter than it says keeps what there is.
  virtual void SetAsString(std::string_view texto);

 protected:
  std::map<int, std::string> campos_;
};

class TBRCode : public TEMVList {
 public:
  TBRCode();
  bool IgnoreErrors = false;

  // Empties every list and writes the defaults again.
  void Clear();

  int PayloadFormatIndicator() const;
  void SetPayloadFormatIndicator(int v);
  int PointOfInformationMethod() const;
  void SetPointOfInformationMethod(int v);
  std::string MerchantAccountInformationCards() const { return GetValueID(14); }
  void SetMerchantAccountInformationCards(std::string_view v);
  int MerchantCategoryCode() const;
  // 0 or 100 to 9,999; anything else is "MCC fora da Faixa, 0100-9999", whatever IgnoreErrors says.
  void SetMerchantCategoryCode(int v);
  int TransactionCurrency() const;
  void SetTransactionCurrency(int v);
  qv::data::Currency TransactionAmount() const;
  void SetTransactionAmount(qv::data::Currency v);
  std::string CountryCode() const { return GetValueID(58); }
  void SetCountryCode(std::string_view v);
  std::string MerchantName() const { return GetValueID(59); }
  void SetMerchantName(std::string_view v);
  std::string MerchantCity() const { return GetValueID(60); }
  void SetMerchantCity(std::string_view v);
  std::string PostalCode() const { return GetValueID(61); }
  void SetPostalCode(std::string_view v);
  std::string TxId() const { return adicionais_.GetValueID(5); }
  void SetTxId(std::string_view v);
  std::string CRC16() const { return GetValueID(63); }

  TEMVList& MerchantAccountInformation() { return pix_; }
  TEMVList& MerchantAccountOtherInformation() { return outro_; }
  TEMVList& AdditionalDataField() { return adicionais_; }
  TEMVList& UnreservedTemplates() { return reservados_; }

  // The payload, closed by its CRC; the required fields are checked first.
  std::string AsString() const override;
  void SetAsString(std::string_view texto) override;

 protected:
  virtual void ValidarTxId(std::string_view txid) const;
  virtual void AddDefaultValues();
  // A failed check: raised unless IgnoreErrors.
  void Erro(const std::string& mensagem) const;
  std::string Monta() const;

  TEMVList pix_, outro_, adicionais_, reservados_;
};

// The dynamic form: point of information 12 and the payment location's URL in the Pix template.
class TPIXQRCodeDinamico : public TBRCode {
 public:
  TPIXQRCodeDinamico();
  std::string URL() const { return pix_.GetValueID(25); }
  // Trimmed, without a leading "https://".
  void SetURL(std::string_view url);
  std::string AsString() const override;

 protected:
  // Between 26 and 35 letters and digits.
  void ValidarTxId(std::string_view txid) const override;
  void AddDefaultValues() override;
};

// Two decimals, a point, no grouping: 1234.5 as "1234.50".
std::string FormatarValorPIX(qv::data::Currency valor);
// CRC-16/CCITT-FALSE of the text's bytes as four upper-case hex digits ("123456789" gives "29B1").
std::string CalcularCRC16PIX(std::string_view texto);
// Empty when the transaction id is acceptable, else the message that says why.
std::string VerificarTxId(std::string_view txid, int maximo, int minimo);

}  // namespace qv::boleto
