object ExitForm: TExitForm
  Left = 215
  Top = 175
  BorderIcons = []
  BorderStyle = bsDialog
  Caption = 'Exit Setup'
  ClientHeight = 335
  ClientWidth = 534
  Color = clBtnFace
  Font.Color = clBlack
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Icon = 'icon.ico'
  Position = poScreenCenter
  OnActivate = FormActivate
  PixelsPerInch = 96
  TextHeight = 13
  object SetupImage: TImage
    Left = 18
    Top = 14
    Width = 119
    Height = 259
    Picture = 'side.bmp'
    Stretch = True
  end
  object IconImage: TImage
    Left = 162
    Top = 16
    Width = 37
    Height = 39
    Picture = 'icon.ico'
  end
  object ExitLabel: TLabel
    Left = 210
    Top = 14
    Width = 301
    Height = 49
    Alignment = taCenter
    AutoSize = False
    Font.Color = clBlack
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    WordWrap = True
  end
  object MessageLabel: TLabel
    Left = 164
    Top = 80
    Width = 349
    Height = 67
    AutoSize = False
    Font.Color = clBlack
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
    WordWrap = True
  end
  object ErrorLabel: TLabel
    Left = 166
    Top = 170
    Width = 347
    Height = 101
    AutoSize = False
    Font.Color = clBlack
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    WordWrap = True
  end
  object DeviderPanel: TPanel
    Left = 18
    Top = 292
    Width = 499
    Height = 2
    TabOrder = 0
  end
  object ExitButton: TButton
    Left = 420
    Top = 300
    Width = 89
    Height = 25
    Caption = 'E&xit'
    ModalResult = 1
    TabOrder = 1
  end
  object BackButton: TButton
    Left = 320
    Top = 300
    Width = 89
    Height = 25
    Caption = '< &Back'
    ModalResult = 5
    TabOrder = 2
  end
end
